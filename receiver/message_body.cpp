// Choosing among a message's texts. Each text is taken into code page 437 and searched
// as any answer file is; the texts live in fixed buffers, one message at a time.
#include "receiver/message_body.h"

#include "receiver/results_body.h"
#include "savefile/file_text.h"

#include <cstring>

namespace {

// The most of a text looked at: a body in UTF-8 takes about 42,000 bytes, and text past
// this would stand after it.
constexpr std::size_t text_limit = 262144;

// The body found in the `index`th text of `kind`; `present` tells whether there is one.
FoundBody search_text(const MailMessage &message, MailText kind, int index, bool &present,
                      AnswerFileText &text) {
    static char utf8[text_limit];
    // A plain form of a character takes at most as many bytes as its UTF-8 did, but
    // for a few ("€" as "EUR"); twice the room is ample.
    static char cp437[2 * text_limit];
    long size = mail_text(message, kind, index, utf8, sizeof utf8);
    present   = size >= 0;
    if (size < 0) return {false, false};
    long length = text_to_cp437(reinterpret_cast<const unsigned char *>(utf8),
                                static_cast<std::size_t>(size), cp437, sizeof cp437);
    if (length < 0) return {false, false};
    return find_results_body(cp437, static_cast<std::size_t>(length), text);
}

// The first body among the texts of `kind`.
FoundBody first_body(const MailMessage &message, MailText kind, AnswerFileText &text) {
    bool present = true;
    for (int index = 0; present; index++) {
        FoundBody body = search_text(message, kind, index, present, text);
        if (body.found) return body;
    }
    return {false, false};
}

} // namespace

AnswerFileRead find_message_body(const MailMessage &message, AnswerFileText &text) {
    FoundBody plain = first_body(message, MailText::Plain, text);
    if (plain.found && plain.exact) return {AnswerFileKind::Results, true};
    static AnswerFileText html_text;
    FoundBody html = first_body(message, MailText::Html, html_text);
    if (html.found && (html.exact || !plain.found)) {
        std::memcpy(text.bytes, html_text.bytes, html_text.length);
        text.length = html_text.length;
        return {AnswerFileKind::Results, html.exact};
    }
    if (plain.found) return {AnswerFileKind::Results, false};
    static char bytes[answer_file_limit + 1];
    for (int index = 0;; index++) {
        long size = mail_text(message, MailText::Attachment, index, bytes, sizeof bytes);
        if (size < 0) break;
        if (static_cast<std::size_t>(size) > answer_file_limit) continue;
        AnswerFileRead read = read_answer_bytes(bytes, static_cast<std::size_t>(size), text);
        if (read.kind == AnswerFileKind::Results || read.kind == AnswerFileKind::Damaged)
            return read;
    }
    return {AnswerFileKind::NoResults, false};
}
