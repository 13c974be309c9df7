// The output writer: turns one sequence of layout calls into plain text or HTML on the
// stream of the writer it is handed. Everything it writes passes through `emit`, so
// the console gets its conversion in one place and files get the bytes as they are.
#include "output/writer.h"

#include "model/bank.h"
#include "platform/console.h"
#include "text/cp437.h"

#include <cassert>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The one way out of the writer: the console wants code page 437 turned into the
// terminal's character set, a file wants the bytes unchanged.
void emit(const Writer &out, const char *bytes, std::size_t length) {
    if (length == 0) return;
    if (!out.stream)
        console_write(bytes, length);
    else
        std::fwrite(bytes, 1, length, out.stream);
}

void emit(const Writer &out, const char *text) { emit(out, text, std::strlen(text)); }

// The italic tags that some statements carry: markup in HTML, one "*" each in plain
// text, as the console shows them. Returns the length of the one that `text` (`left`
// bytes) begins with, or 0.
std::size_t italic_tag_length(const char *text, std::size_t left) {
    static const char *const tags[] = {"<i>", "</i>"};
    for (const char *tag : tags) {
        std::size_t length = std::strlen(tag);
        if (left >= length && std::memcmp(text, tag, length) == 0) return length;
    }
    return 0;
}

// The columns of a text-form line: 79, or on a narrower terminal its width, so that
// the terminal never breaks a line again.
int line_width(const Writer &out) {
    return out.stream ? text_width : console_line_width(text_width);
}

// The form's own spelling of a code page 437 letter, into `replacement`; its length.
std::size_t letter(const Writer &out, unsigned char byte, char (&replacement)[16]) {
    std::uint16_t code = cp437_to_unicode[byte - 0x80];
    if (writes_html(out))
        return static_cast<std::size_t>(
            std::snprintf(replacement, sizeof replacement, "&#%d;", static_cast<int>(code)));
    if (out.characters == CharacterSet::latin1) {
        // Letters of the built-in texts land on their Latin-1 codes; anything above
        // U+00FF has no Latin-1 form and keeps only its low byte, which may be zero.
        replacement[0] = static_cast<char>(code & 0xFF);
        return 1;
    }
    char utf8_form[4];
    int length = encode_utf8(code, utf8_form);
    std::memcpy(replacement, utf8_form, static_cast<std::size_t>(length));
    return static_cast<std::size_t>(length);
}

// Writes `length` bytes of `text` under the character rules of `write_text`. The
// bold and italic switches start off here, so they never outlive one piece of text.
// `typed` text is the person's own: it can make no markup, so its markers are only
// dropped and, in HTML, its angle brackets are escaped.
void write_span(const Writer &out, const char *text, std::size_t length, bool typed = false) {
    bool bold         = false;
    bool italic       = false;
    bool html         = writes_html(out);
    bool page         = out.form == OutputForm::page;
    bool converts     = html || out.characters != CharacterSet::cp437;
    std::size_t plain = 0; // start of the bytes not yet written that go out unchanged
    for (std::size_t i = 0; i < length; i++) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        char replacement[16];
        const char *out_text   = nullptr;
        std::size_t out_length = 0; // taken from `out_text` when left at 0
        std::size_t taken      = 1; // bytes of `text` that `out_text` stands for
        std::size_t tag        = typed ? 0 : italic_tag_length(text + i, length - i);
        if (html && !page && byte == ' ' && (i == 0 || (i + 1 < length && text[i + 1] == ' '))) {
            // Browsers fold a run of spaces and drop a leading one; hard spaces keep
            // the text's columns.
            out_text = "&nbsp;";
        } else if (html && byte == '"') {
            out_text = "&quot;";
        } else if (html && byte == '&') {
            out_text = "&amp;";
        } else if (tag > 0) {
            italic   = tag == 3;
            out_text = html ? (italic ? "<i>" : "</i>") : "*";
            taken    = tag;
        } else if (html && (typed || page) && byte == '<') {
            out_text = "&lt;";
        } else if (html && (typed || page) && byte == '>') {
            out_text = "&gt;";
        } else if (page && byte < 0x20 && byte != '\n') {
            out_text = "";
        } else if (converts && byte >= 0x80) {
            out_length = letter(out, byte, replacement);
            out_text   = replacement;
        } else if (byte == '~') {
            bold     = !typed && !bold;
            out_text = !html || typed ? "" : bold ? "<b>" : "</b>";
        } else if (byte == '`') {
            italic   = !typed && !italic;
            out_text = !html || typed ? "" : italic ? "<i>" : "</i>";
        } else {
            continue;
        }
        emit(out, text + plain, i - plain);
        emit(out, out_text, out_length != 0 ? out_length : std::strlen(out_text));
        plain = i + taken;
        i += taken - 1;
    }
    emit(out, text + plain, length - plain);
    if (page && italic) emit(out, "</i>");
    if (page && bold) emit(out, "</b>");
}

// A heading's title. The report's titles are held in Latin-1, whose bytes are their own
// code points (three need Ó, Á or Í, which code page 437 lacks): the Latin-1 report
// takes them unchanged, the UTF-8 report their UTF-8 form and HTML a character
// reference, so the page stays ASCII. The interview's part headings reach the console
// in code page 437, unchanged like everything else there.
void emit_title(const Writer &out, const char *title) {
    std::size_t plain = 0;
    std::size_t i     = 0;
    for (; title[i]; i++) {
        unsigned char byte = static_cast<unsigned char>(title[i]);
        if (byte < 0x80 || (!writes_html(out) && out.characters != CharacterSet::utf8)) continue;
        char reference[16];
        char utf8_form[4];
        emit(out, title + plain, i - plain);
        if (writes_html(out)) {
            std::snprintf(reference, sizeof reference, "&#%d;", byte);
            emit(out, reference);
        } else {
            emit(out, utf8_form, static_cast<std::size_t>(encode_utf8(byte, utf8_form)));
        }
        plain = i + 1;
    }
    emit(out, title + plain, i - plain);
}

// The colour text of HTML and pages. `buffer` must hold 8 bytes; the result is either
// `buffer` or an entry of `colour_names`.
const char *colour_text(int colour, char *buffer) {
    static const char digits[] = "0123456789abcdef";
    // No caller passes a value outside -255..0xFFFFFF; clamping keeps a stray one a
    // valid colour (white at either end) in a build without assertions and keeps
    // -value from overflowing.
    assert(colour >= -255 && colour <= 0xFFFFFF);
    if (colour < -255) colour = -255;
    if (colour > 0xFFFFFF) colour = 0xFFFFFF;
    if (colour >= 0 && colour < colour_count) return colour_names[colour];
    int channels[3];
    if (colour < 0) {
        channels[0] = channels[1] = channels[2] = -colour;
    } else {
        channels[0] = colour & 0xFF;         // red
        channels[1] = (colour >> 8) & 0xFF;  // green
        channels[2] = (colour >> 16) & 0xFF; // blue
    }
    buffer[0] = '#';
    for (int k = 0; k < 3; k++) {
        buffer[1 + 2 * k] = digits[channels[k] >> 4];
        buffer[2 + 2 * k] = digits[channels[k] & 0xF];
    }
    buffer[7] = '\0';
    return buffer;
}

// In HTML, `opening` and the colour text, closed by a quote and the tag's end.
void open_colour_tag(const Writer &out, const char *opening, int colour) {
    if (!writes_html(out)) return;
    char buffer[8];
    emit(out, opening);
    emit(out, colour_text(colour, buffer));
    emit(out, "\">");
}

} // namespace

void write_format(const Writer &out, const char *format, ...) {
    // Callers format markup, numbers and short labels; the longest result is a link
    // tag around a configured web address or a 509-byte typed answer, far below this.
    char buffer[4096];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof buffer) {
        emit(out, buffer, static_cast<std::size_t>(length));
    } else if (length >= 0 && out.stream) {
        // A file takes the bytes unchanged, so the stream can format them itself.
        std::vfprintf(out.stream, format, again);
    } else if (length >= 0) {
        // The console needs every byte converted, which needs them in memory. Since no
        // caller formats anything near this size (see above), this cut never happens
        // in practice; it only keeps a runaway format from writing past the buffer.
        emit(out, buffer, sizeof buffer - 1);
    }
    va_end(again);
}

void write_text(const Writer &out, const char *text) { write_span(out, text, std::strlen(text)); }

void write_text_format(const Writer &out, const char *format, ...) {
    char text[1001];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    write_text(out, text);
}

void write_typed_text(const Writer &out, const char *text) {
    // Code page 437 text is the save file (or the console), which keeps every typed
    // byte so that the answer reads back as it was typed.
    if (!writes_html(out) && out.characters == CharacterSet::cp437)
        emit(out, text);
    else
        write_span(out, text, std::strlen(text), true);
}

void write_utf8_text(const Writer &out, const char *text) {
    assert(writes_html(out));
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    for (std::size_t left = std::strlen(text); left > 0;) {
        Utf8Char c = decode_utf8(p, left);
        // Control characters have no place in a page: shown as the replacement character.
        std::int32_t code = c.code_point < 0x20 || (c.code_point >= 0x7F && c.code_point < 0xA0)
                                ? 0xFFFD
                                : c.code_point;
        char reference[16];
        if (code < 0x7F && !std::strchr("<>&\"", static_cast<char>(code))) {
            reference[0] = static_cast<char>(code);
            emit(out, reference, 1);
        } else {
            std::snprintf(reference, sizeof reference, "&#%d;", static_cast<int>(code));
            emit(out, reference);
        }
        p += c.length;
        left -= static_cast<std::size_t>(c.length);
    }
}

void end_line(const Writer &out) { emit(out, writes_html(out) ? "<br>\n" : "\n"); }

void write_line(const Writer &out, const char *text) {
    write_text(out, text);
    end_line(out);
}

// Text form: each line ends at the last space among its characters 2 to 80 once the
// line reaches 80 characters (on a narrower terminal, its width plus one); the space
// itself is dropped. Markers count as width; an italic tag counts as its one "*".
void write_wrapped(const Writer &out, const char *text) {
    if (writes_html(out)) {
        write_line(out, text);
        return;
    }
    int width        = line_width(out);
    const char *end  = text + std::strlen(text);
    const char *line = text;
    const char *next = text;
    int columns      = 0; // of the characters from `line` to `next`
    while (next < end) {
        if (columns < width) {
            std::size_t tag = italic_tag_length(next, static_cast<std::size_t>(end - next));
            next += tag > 0 ? tag : 1;
            columns++;
            continue;
        }
        // `next` is the line's character just past the width.
        const char *space = next;
        while (space > line && *space != ' ')
            space--;
        if (space > line) {
            write_span(out, line, static_cast<std::size_t>(space - line));
            line = space + 1;
        } else {
            // A run without a space (a long web address): cut it at the width so that
            // nothing is lost and no line grows past it.
            write_span(out, line, static_cast<std::size_t>(next - line));
            line = next;
        }
        emit(out, "\n");
        next    = line;
        columns = 0;
    }
    write_span(out, line, static_cast<std::size_t>(next - line));
    emit(out, "\n");
}

void write_paragraph(const Writer &out, const char *text) {
    write_wrapped(out, text);
    end_line(out);
}

void write_bold_line(const Writer &out, const char *text) {
    if (!writes_html(out)) {
        write_line(out, text);
        return;
    }
    emit(out, "<b>");
    write_text(out, text);
    emit(out, "</b>");
    end_line(out);
}

void write_heading(const Writer &out, const char *title) {
    if (writes_html(out)) {
        emit(out, "<hr><h1>");
        emit_title(out, title);
        emit(out, "</h1>\n");
        return;
    }
    write_repeat(out, '*', line_width(out));
    emit(out, "\n  ");
    emit_title(out, title);
    emit(out, "\n");
    write_repeat(out, '*', line_width(out));
    emit(out, "\n\n");
}

void write_repeat(const Writer &out, char ch, int count) {
    if (writes_html(out) && ch == ' ') {
        for (int i = 0; i < count; i++)
            emit(out, "&nbsp;");
        return;
    }
    char run[64];
    std::memset(run, ch, sizeof run);
    while (count > 0) {
        int part = count < static_cast<int>(sizeof run) ? count : static_cast<int>(sizeof run);
        emit(out, run, static_cast<std::size_t>(part));
        count -= part;
    }
}

void begin_color(const Writer &out, int colour) { open_colour_tag(out, "<font color=\"", colour); }

void end_color(const Writer &out) {
    if (writes_html(out)) emit(out, "</font>");
}

void begin_background(const Writer &out, int colour) {
    open_colour_tag(out, "<span style=\"background-color:", colour);
}

void end_background(const Writer &out) {
    if (writes_html(out)) emit(out, "</span>");
}

void begin_bar_color(const Writer &out, int colour) {
    if (!writes_html(out)) return;
    // Ray 4's bars show as Yellow; its text keeps the darker shade that reads on white.
    if (colour == 4) colour = 9;
    begin_background(out, colour);
    begin_color(out, colour);
}

void end_bar_color(const Writer &out) {
    end_color(out);
    end_background(out);
}

void begin_bold(const Writer &out) {
    if (writes_html(out)) emit(out, "<b>");
}

void end_bold(const Writer &out) {
    if (writes_html(out)) emit(out, "</b>");
}

void begin_fixed(const Writer &out) {
    if (writes_html(out)) emit(out, "<font face=\"Courier\">\n");
}

void end_fixed(const Writer &out) {
    if (writes_html(out)) emit(out, "</font>");
}

void begin_list(const Writer &out) { emit(out, writes_html(out) ? "<ul>" : "\n"); }

void end_list(const Writer &out) { emit(out, writes_html(out) ? "</ul>" : "\n"); }

void write_list_item(const Writer &out, int colour, const char *text) {
    if (!writes_html(out)) {
        write_wrapped(out, text);
        return;
    }
    emit(out, "<li>");
    begin_color(out, colour);
    write_wrapped(out, text);
    end_color(out);
}

// Per channel a + (b - a) * step / steps, multiplied first and truncated toward zero;
// 64-bit products so that a large step cannot overflow.
int blend_color(int from, int to, int step, int steps) {
    if (steps < 1) steps = 1;
    long long result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        long long a = (from >> shift) & 0xFF;
        long long b = (to >> shift) & 0xFF;
        result += (a + (b - a) * step / steps) * (1LL << shift);
    }
    return static_cast<int>(result);
}
