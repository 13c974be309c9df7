// Percent-encoded text as it reaches the results address: a mail body still in its
// address's form, whose escapes a mail program may have broken with raw line breaks
// anywhere, inside an escape too.
#pragma once

// Reads encoded text from `p` up to `end`; `last` is where the character read last
// began, after the raw line breaks passed over.
struct PercentReader {
    const char *p, *end;
    const char *last;
};

inline constexpr int percent_end    = -1; // nothing left to read
inline constexpr int percent_broken = -2; // a "%" without two hexadecimal digits

// The next character, raw line breaks passed over: an escape's byte, any other byte as
// it stands; percent_end at the end, or percent_broken when `last` is a "%" that starts
// no escape.
int next_percent_decoded(PercentReader &r);
