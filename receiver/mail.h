// Messages as they reach the results address: a single message (RFC 5322, as a mail
// program saves it, a ".eml" file), an mbox file (the "From " separated form that
// mail programs keep and exports give) or a Maildir folder. The Linux build reads them
// with GMime and libxml2 (mail_gmime.cpp, mail_html.cpp); a build without those
// libraries reads none (mail_unavailable.cpp) and says so.
#pragma once

#include <cstddef>

enum class Mailbox { Message, Mbox, Maildir };

// False in a build that cannot read messages.
bool mail_reading_available();

// One message, while the visitor that gets it runs. The texts are UTF-8.
struct MailMessage {
    const char *sender;     // the From address, "" when there is none
    const char *date;       // the Date as ISO 8601 with its offset, "" when there is none
    const char *message_id; // without its angle brackets, "" when there is none
    int place;              // in its mailbox, counted from 1
    bool readable;          // false: a Maildir file that could not be read
    void *content;          // the reader's own
};

// The texts that a message offers.
enum class MailText {
    Plain,      // a text/plain part shown inline: format=flowed undone, and in an mbox the
                // ">From " quoting
    PlainLines, // the same part with its lines as they stand: of format=flowed only the
                // space-stuffing undone; none (-1) for a part that is not flowed
    Html,       // a text/html part shown inline: its text, a line for each line shown
    Attachment, // any other part: its bytes as they are, once the transfer encoding is
                // undone
};

// Writes the `index`th text of `kind` in `message` (0 the first, in the message's
// order) into `out`, which has room for `capacity` bytes; the texts are converted from
// their charset into UTF-8. A longer text is cut at `capacity` bytes. Returns the
// length, or -1 when the message has no such text.
long mail_text(const MailMessage &message, MailText kind, int index, char *out,
               std::size_t capacity);

// Called for each message, in order.
using MailVisitor = void (*)(const MailMessage &message, void *context);

// Reads the messages of `name` as `kind`, one at a time, and calls `visit` with
// `context` for each. Returns false, having visited none, when `name` cannot be opened
// (or the build reads no messages).
bool read_mailbox(const char *name, Mailbox kind, MailVisitor visit, void *context);

// Writes the text that the `size` bytes of UTF-8 HTML at `html` show into `out` (room
// for `capacity` bytes; a longer text is cut): a line break for each <br> and around
// each block element (<p>, <div>, <li>, <tr>, ...), blanks folded as a browser folds
// them, entities decoded, no-break spaces as spaces; scripts, styles and quoted
// messages (<blockquote>) left out. Returns the length, or -1 when the build reads no
// HTML.
long html_to_text(const char *html, std::size_t size, char *out, std::size_t capacity);
