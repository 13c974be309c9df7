// Messages as they reach the results address: a single message (RFC 5322, as a mail
// program saves it, a ".eml" file), an mbox file (the "From " separated form that
// mail programs keep and exports give) or a Maildir folder. They are read with GMime and
// libxml2 (mail_gmime.cpp, mail_html.cpp) in the mail module, orva3-correo.so, which the
// program loads the first time an input is mail (mail_loader.cpp), so that nothing else
// it does maps those libraries; where the module cannot be had, no mail is read and the
// callers say why.
#pragma once

#include <cstddef>

enum class Mailbox { Message, Mbox, Maildir };

// False when no messages can be read: the program found no mail module it can use.
bool mail_reading_available();

// Why no messages can be read, when mail_reading_available() is false (UTF-8).
const char *mail_unavailable_reason();

// One message, while the visitor that gets it runs. The texts are UTF-8, each at most
// 255 bytes.
struct MailMessage {
    const char *sender;     // the From address, "" when there is none
    const char *date;       // the Date as ISO 8601 with its offset, "" when there is none
    const char *message_id; // without its angle brackets, "" when there is none
    const char *shown_from; // the From field as a mail program shows it, its encoded
                            // words decoded ("Ana María <ana@example.org>"); "" likewise
    const char *shown_date; // the Date field as it stands; "" likewise
    const char *subject;    // the Subject, decoded; "" likewise
    int place;              // in its mailbox, counted from 1
    bool readable;          // false: a Maildir file that could not be read
    bool parsed;            // false: bytes where a message stands that are none (the
                            // message has no texts)
    bool shortened;         // a header field, the header or the parts went past their
                            // limits, and what lay past them was left out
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
// order; asking for the texts of one kind in order walks the parts once) into `out`,
// which has room for `capacity` bytes; the texts are converted from their charset into
// UTF-8. A longer text is cut at `capacity` bytes. Returns the length, or -1 when the
// message has no such text.
long mail_text(const MailMessage &message, MailText kind, int index, char *out,
               std::size_t capacity);

// Called for each message, in order.
using MailVisitor = void (*)(const MailMessage &message, void *context);

// Reads the messages of `name` as `kind`, one at a time, and calls `visit` with
// `context` for each. An mbox is split at each line that begins "From ", except where a
// message's Content-Length field says where it ends (and a separator or the end of the
// file stands there); a message that cannot be parsed is visited unparsed, and the
// reading goes on at the next one. A header field is read as far as 64 KiB, a header
// (the message's or a part's) as far as 1 MiB and the parts as far as the 10,000th, so
// that no message holds more memory or time. Returns
// false, having visited none, when `name` cannot be opened (or the build reads no
// messages).
bool read_mailbox(const char *name, Mailbox kind, MailVisitor visit, void *context);

// Writes the text that the `size` bytes of UTF-8 HTML at `html` show into `out` (room
// for `capacity` bytes; a longer text is cut): a line break for each <br> and around
// each block element (<p>, <div>, <li>, <tr>, ...), blanks folded as a browser folds
// them, entities decoded, no-break spaces as spaces; scripts, styles and quoted
// messages (<blockquote>) left out. Returns the length, or -1 when the build reads no
// HTML.
long html_to_text(const char *html, std::size_t size, char *out, std::size_t capacity);

// The mail module's interface: the table of the functions above that the module
// exports, under the name `mail_module_symbol`. The program uses a table only when its
// `version` is the program's own `mail_module_version`, which changes with any change
// to the functions or to the types of this header.
constexpr int mail_module_version = 2;

struct MailModule {
    int version; // first, so that a table of any version can tell its version
    bool (*mail_reading_available)();
    bool (*read_mailbox)(const char *name, Mailbox kind, MailVisitor visit, void *context);
    long (*mail_text)(const MailMessage &message, MailText kind, int index, char *out,
                      std::size_t capacity);
    long (*html_to_text)(const char *html, std::size_t size, char *out, std::size_t capacity);
};

// The module's file name without its system's ending, and the name of its table.
constexpr const char mail_module_name[]   = "orva3-correo";
constexpr const char mail_module_symbol[] = "orva3_mail_module";
