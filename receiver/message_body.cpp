// Choosing among a message's texts. Each text is taken into code page 437 and searched
// as any answer file is, body after body; the texts live in fixed buffers, one message
// at a time, and the attached save files are held until the bodies are compared with
// them.
#include "receiver/message_body.h"

#include "receiver/results_body.h"
#include "savefile/file_text.h"
#include "savefile/layout.h"

#include <cassert>
#include <cstring>

namespace {

// The most of a text looked at: a body in UTF-8 takes about 42,000 bytes, and text past
// this would stand after it.
constexpr std::size_t text_limit = 262144;
// Attached answer files held for comparison with the bodies; a message with more
// visits the rest as they come.
constexpr int held_attachment_limit = 8;

// The subject that the program gives its message; a reply's or a forward's begins
// otherwise.
constexpr char program_subject[] = "ORVA3 results";

struct HeldAttachment {
    AnswerFileText text;
    AnswerFileRead read;
    bool visited;
};

struct Search {
    const MailMessage &message;
    AnswerFileText &text;
    AnswerBodyVisitor visit;
    void *context;
    MessageBodies result;
    HeldAttachment *held; // held_attachment_limit of them
    int held_count;
};

// What the bodies of one kind of text give.
struct TextBodies {
    int count;
    bool exact; // every one
};

// The `index`th text of `kind` in code page 437 into `out`, the "…" that end its lines
// in `ellipses`; -1 when there is none, and 0 for one that does not fit.
long text_in_cp437(const MailMessage &message, MailText kind, int index, char *out,
                   std::size_t capacity, LineEndEllipses &ellipses) {
    static char utf8[text_limit];
    long size = mail_text(message, kind, index, utf8, sizeof utf8);
    if (size < 0) return -1;
    long length = received_text_to_cp437(reinterpret_cast<const unsigned char *>(utf8),
                                         static_cast<std::size_t>(size), out, capacity, ellipses);
    return length < 0 ? 0 : length;
}

// The n-th line of a save file's bytes (from 0), as a start and a length.
bool save_line(const AnswerFileText &text, int n, const char *&start, std::size_t &length) {
    const char *p = text.bytes, *end = text.bytes + text.length;
    for (; n > 0 && p < end; n--) {
        const char *feed = static_cast<const char *>(std::memchr(p, '\n', end - p));
        p                = feed ? feed + 1 : end;
    }
    if (p >= end) return false;
    const char *feed = static_cast<const char *>(std::memchr(p, '\n', end - p));
    start            = p;
    length           = static_cast<std::size_t>((feed ? feed : end) - p);
    return true;
}

// A name without the dots and blanks that end a shortened one.
std::size_t name_stem(const char *name, std::size_t length) {
    while (length > 0 && (name[length - 1] == '.' || name[length - 1] == ' '))
        length--;
    return length;
}

// The same person's sheet: the same ratings and picks (the lines from the ratings on),
// and the same name (the first answer) or one that was cut from the other.
bool same_sheet(const AnswerFileText &body, const AnswerFileText &attached) {
    constexpr int name_line = first_save_line(SaveLineKind::Answer);
    for (int n = first_save_line(SaveLineKind::Ratings); n < save_line_count; n++) {
        const char *a, *b;
        std::size_t a_length, b_length;
        if (!save_line(body, n, a, a_length) || !save_line(attached, n, b, b_length) ||
            a_length != b_length || std::memcmp(a, b, a_length) != 0)
            return false;
    }
    const char *a, *b;
    std::size_t a_length, b_length;
    if (!save_line(body, name_line, a, a_length) || !save_line(attached, name_line, b, b_length))
        return false;
    a_length            = name_stem(a, a_length);
    b_length            = name_stem(b, b_length);
    std::size_t shorter = a_length < b_length ? a_length : b_length;
    return std::memcmp(a, b, shorter) == 0;
}

void hold_attachment(const AnswerFileText &text, const AnswerFileRead &read, void *context) {
    Search &s                   = *static_cast<Search *>(context);
    s.result.looks_like_results = true;
    if (s.held_count == held_attachment_limit) {
        s.result.sheets++;
        s.visit(text, read, s.context);
        return;
    }
    HeldAttachment &held = s.held[s.held_count++];
    std::memcpy(held.text.bytes, text.bytes, text.length);
    held.text.length            = text.length;
    held.text.shortened_answers = text.shortened_answers;
    held.read                   = read;
    held.visited                = false;
}

void hold_attachments(Search &s) {
    static char bytes[answer_file_limit + 1];
    for (int index = 0;; index++) {
        long size = mail_text(s.message, MailText::Attachment, index, bytes, sizeof bytes);
        if (size < 0) break;
        if (static_cast<std::size_t>(size) > answer_file_limit) continue;
        read_answer_bytes(bytes, static_cast<std::size_t>(size), s.text, hold_attachment, &s);
    }
}

// A body found in a text: the attachment's sheet when it is the same, else its own.
void visit_body(Search &s, const FoundBody &body) {
    s.result.sheets++;
    for (int i = 0; i < s.held_count; i++) {
        HeldAttachment &held = s.held[i];
        if (!held.visited && held.read.kind == AnswerFileKind::Results &&
            same_sheet(s.text, held.text)) {
            held.visited = true;
            s.visit(held.text, held.read, s.context);
            return;
        }
    }
    AnswerFileRead read = {AnswerFileKind::Results, body.exact, body.cut_answers, BodyFault::None};
    s.visit(s.text, read, s.context);
}

// Searches the `index`th text of `kind` for its bodies, visiting each when `visiting`;
// false when the message has no such text.
bool search_text(Search &s, MailText kind, int index, bool visiting, TextBodies &found) {
    // A plain form of a character takes at most as many bytes as its UTF-8 did, but for
    // a few ("€" as "EUR"); twice the room is ample.
    static char cp437[2 * text_limit];
    static LineEndEllipses ellipses;
    long length = text_in_cp437(s.message, kind, index, cp437, sizeof cp437, ellipses);
    if (length < 0) return false;
    std::size_t size = static_cast<std::size_t>(length);
    if (holds_date_line(cp437, size)) s.result.looks_like_results = true;
    for (std::size_t at = 0; at < size;) {
        FoundBody body = find_results_body(cp437, size, at, ellipses, s.text);
        if (!body.found) {
            if (body.fault > s.result.fault) s.result.fault = body.fault;
            break;
        }
        found.count++;
        found.exact = found.exact && body.exact;
        if (visiting) visit_body(s, body);
        assert(body.end > 0 && body.end <= size - at);
        at += body.end;
    }
    return true;
}

// Searches every text of `kind` for its bodies, visiting each with `visiting`. Undoing
// format=flowed joins an answer that ends with a space to the next one; a plain text
// that gives no body so is read again with its lines as they stand, which keep the
// answers apart.
TextBodies search_texts(Search &s, MailText kind, bool visiting) {
    TextBodies found = {0, true};
    for (int index = 0;; index++) {
        int before = found.count;
        if (!search_text(s, kind, index, visiting, found)) break;
        if (kind == MailText::Plain && found.count == before)
            search_text(s, MailText::PlainLines, index, visiting, found);
    }
    return found;
}

} // namespace

MessageBodies find_message_bodies(const MailMessage &message, AnswerFileText &text,
                                  AnswerBodyVisitor visit, void *context) {
    static HeldAttachment held[held_attachment_limit];
    MessageBodies none = {0, false, BodyFault::None};
    Search s           = {message, text, visit, context, none, held, 0};
    s.result.looks_like_results =
        std::strncmp(message.subject, program_subject, sizeof program_subject - 1) == 0;
    hold_attachments(s);
    TextBodies plain = search_texts(s, MailText::Plain, false);
    MailText chosen  = MailText::Plain;
    if (plain.count == 0 || !plain.exact) {
        TextBodies html = search_texts(s, MailText::Html, false);
        if (html.count > 0 && html.count >= plain.count && (html.exact || plain.count == 0))
            chosen = MailText::Html;
    }
    search_texts(s, chosen, true);
    for (int i = 0; i < s.held_count; i++)
        if (!held[i].visited) {
            s.result.sheets++;
            visit(held[i].text, held[i].read, context);
        }
    return s.result;
}
