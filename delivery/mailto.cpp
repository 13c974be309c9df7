// Composing the e-mail request. Pieces are appended whole or not at all, so a text
// never ends inside a character; long answers are shortened so that the numbers,
// which the results address needs most, always go whole.
#include "delivery/mailto.h"

#include "model/settings.h"
#include "model/sheet.h"
#include "savefile/layout.h"
#include "text/cp437.h"

#include <cassert>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

const char *const mail_subject = "ORVA3 results (¡Por favor envíenos este mensaje!)"_cp437;

// A zero-terminated text in a fixed buffer. Once a piece did not fit, nothing more is
// appended, so that the text is always a clean beginning of the whole.
struct BoundedText {
    char *text;
    int capacity; // bytes, the ending zero included
    int length;
    bool cut;
};

BoundedText start_text(char *buffer, int capacity) {
    buffer[0] = '\0';
    return {buffer, capacity, 0, false};
}

void append_piece(BoundedText &out, const char *piece, int length) {
    if (out.cut) return;
    if (out.length + length >= out.capacity) {
        out.cut = true;
        return;
    }
    std::memcpy(out.text + out.length, piece, static_cast<std::size_t>(length));
    out.length += length;
    out.text[out.length] = '\0';
}

void append_piece(BoundedText &out, const char *piece) {
    append_piece(out, piece, static_cast<int>(std::strlen(piece)));
}

void append_number(BoundedText &out, int value) {
    char digits[16];
    append_piece(out, digits, std::snprintf(digits, sizeof digits, "%d", value));
}

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int put_escape(char *out, unsigned char byte) {
    static const char hex[] = "0123456789ABCDEF";
    out[0]                  = '%';
    out[1]                  = hex[byte >> 4];
    out[2]                  = hex[byte & 0x0F];
    return 3;
}

enum class Escape {
    Text,     // every character but the unreserved ones: the person's texts
    Spaces,   // spaces and characters from 128 up: the subject
    HighOnly, // only characters from 128 up: the address's own structure
    None,     // nothing: UTF-8 as it stands, for the message's own text
};

// The URI form of one code page 437 character in `piece` (its UTF-8 with Escape::None);
// returns its length.
int encode_char(char (&piece)[9], unsigned char c, Escape escape) {
    int length = 0;
    if (escape == Escape::None) {
        char utf8[4];
        length = cp437_to_utf8(c, utf8);
        std::memcpy(piece, utf8, static_cast<std::size_t>(length));
    } else if (c < 0x80) {
        bool escaped =
            escape == Escape::Text ? !is_unreserved(c) : escape == Escape::Spaces && c == ' ';
        if (escaped)
            length = put_escape(piece, c);
        else
            piece[length++] = static_cast<char>(c);
    } else {
        char utf8[4];
        int count = cp437_to_utf8(c, utf8);
        for (int k = 0; k < count; k++)
            length += put_escape(piece + length, static_cast<unsigned char>(utf8[k]));
    }
    return length;
}

// Appends the characters of `text`, each as one piece so that a cut never splits it.
void append_chars(BoundedText &out, const char *text, Escape escape) {
    for (; *text; text++) {
        char piece[9];
        append_piece(out, piece, encode_char(piece, static_cast<unsigned char>(*text), escape));
    }
}

// Ends every answer that was shortened: "…" (U+2026) in UTF-8. No typed answer holds it,
// as code page 437 has no such character, so whoever reads the message knows for certain
// which answers were cut.
const char *const cut_mark           = "%E2%80%A6";
inline constexpr int cut_mark_length = 9;

// Appends the answer whole when its encoded form takes at most `limit` characters (at
// least cut_mark_length); otherwise as many of its first characters as leave room for
// the cut mark, without the spaces that would end them, and the mark.
void append_answer(BoundedText &out, const char *answer, int limit, Escape escape) {
    assert(limit >= cut_mark_length);
    int kept = 0, used = 0;
    const char *p = answer;
    for (char piece[9]; *p; p++) {
        used += encode_char(piece, static_cast<unsigned char>(*p), escape);
        if (used <= limit - cut_mark_length) kept = static_cast<int>(p - answer) + 1;
        if (used > limit) break;
    }
    if (!*p && used <= limit) {
        append_chars(out, answer, escape);
        return;
    }
    while (kept > 0 && answer[kept - 1] == ' ')
        kept--;
    for (int k = 0; k < kept; k++) {
        char piece[9];
        append_piece(out, piece, encode_char(piece, static_cast<unsigned char>(answer[k]), escape));
    }
    append_piece(out, cut_mark);
}

// The two forms of the body, the same lines: percent-encoded in the address, and as the
// mail program shows the message.
struct BodyForm {
    Escape escape;
    const char *line_break;
    const char *space;
};
constexpr BodyForm in_address = {Escape::Text, "%0A", "%20"};
constexpr BodyForm as_text    = {Escape::None, "\r\n", " "};

// The numbers of a line of pairs: current then past, each after a space when the line
// spaces them.
void append_pairs(BoundedText &out, const SaveSection &section, const BodyForm &form) {
    const AnswerPair *pairs = save_pairs(answer_sheet, section.kind);
    for (int k = 0; k < section.pairs; k++) {
        if (section.spaced) append_piece(out, form.space);
        append_number(out, pairs[k].current);
        if (section.spaced) append_piece(out, form.space);
        append_number(out, pairs[k].past);
    }
}

// Writes the body in `form` into `out`, the save file's lines one after another, with
// each answer held to `answer_limit` characters of its form; false when the body did
// not fit whole.
bool compose_body(BoundedText out, const BodyForm &form, int answer_limit) {
    for (int n = 0; n < save_line_count; n++) {
        SaveLine line = save_line(n);
        if (n > 0) append_piece(out, form.line_break);
        if (line.section.kind == SaveLineKind::Date)
            append_chars(out, program_date, form.escape);
        else if (line.section.kind == SaveLineKind::Answer)
            append_answer(out, answer_sheet.demographic[line.index], answer_limit, form.escape);
        else
            append_pairs(out, line.section, form);
    }
    return !out.cut;
}

// Writes the address's body, of at most `limit` characters, with each answer held to
// `answer_limit` characters of its encoded form; false when the body did not fit whole.
bool compose_body(char (&body)[mail_body_size], int limit, int answer_limit) {
    return compose_body(start_text(body, limit + 1), in_address, answer_limit);
}

} // namespace

bool compose_mail_body(char (&body)[mail_body_size], int limit) {
    if (limit > mail_body_size - 1) limit = mail_body_size - 1;
    if (compose_body(body, limit, INT_MAX)) return true;
    // The longest common limit that fits. Answers of at most the cut mark leave far more
    // room than the numbers need, so the mark's length always fits; from there on the
    // body only grows with the limit. An answer held to more than the body's length
    // would not be held at all, and the whole body did not fit, so the answers' limit
    // lies below the body's.
    int fits = cut_mark_length, too_long = limit + 1;
    while (too_long - fits > 1) {
        int middle = (fits + too_long) / 2;
        if (compose_body(body, limit, middle))
            fits = middle;
        else
            too_long = middle;
    }
    compose_body(body, limit, fits);
    return false;
}

int mail_body_limit(const char *recipient, int address_limit) {
    char address[mail_address_size];
    compose_mail_address(address, recipient, "");
    int limit = address_limit - static_cast<int>(std::strlen(address));
    return limit < mail_body_size - 1 ? limit : mail_body_size - 1;
}

bool compose_mail_address(char (&address)[mail_address_size], const char *recipient,
                          const char *body) {
    BoundedText out = start_text(address, mail_address_size);
    append_piece(out, "mailto:");
    append_chars(out, recipient, Escape::HighOnly);
    append_piece(out, "?subject=");
    append_chars(out, mail_subject, Escape::Spaces);
    append_piece(out, "&body=");
    append_chars(out, body, Escape::HighOnly);
    return !out.cut;
}

void compose_mail_text(char (&text)[mail_text_size], char (&subject)[mail_subject_size]) {
    bool whole = compose_body(start_text(text, mail_text_size), as_text, INT_MAX);
    assert(whole && "the whole body's room is reckoned for the longest answers");
    (void)whole;
    BoundedText out = start_text(subject, mail_subject_size);
    append_chars(out, mail_subject, Escape::None);
}
