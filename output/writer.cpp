// The output writer: turns one sequence of layout calls into plain text or HTML on the
// current sink. Everything it writes passes through `emit`, so the console gets its
// conversion in one place and files get the bytes as they are.
#include "output/writer.h"

#include "model/bank.h"
#include "model/state.h"
#include "platform/console.h"
#include "text/cp437.h"

#include <cassert>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// The one way out of the writer: the console wants code page 437 turned into the
// terminal's character set, a file wants the bytes unchanged.
void emit(const char *bytes, std::size_t length) {
    if (length == 0) return;
    if (sink_is_console())
        console_write(bytes, length);
    else
        std::fwrite(bytes, 1, length, program_state.sink);
}

void emit(const char *text) { emit(text, std::strlen(text)); }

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

// The columns of a text-mode line: 79, or on a narrower terminal its width, so that
// the terminal never breaks a line again.
int line_width() { return sink_is_console() ? console_line_width(text_width) : text_width; }

// Writes `length` bytes of `text` under the character rules of `write_text`. The
// bold and italic switches start off here, so they never outlive one piece of text.
// `typed` text is the person's own: it can make no markup, so its markers are only
// dropped and, in HTML, its angle brackets are escaped.
void write_span(const char *text, std::size_t length, bool typed = false) {
    bool bold         = false;
    bool italic       = false;
    bool html         = program_state.html_mode;
    bool latin1       = program_state.latin1_mode;
    bool utf8         = program_state.utf8_mode;
    std::size_t plain = 0; // start of the bytes not yet written that go out unchanged
    for (std::size_t i = 0; i < length; i++) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        char replacement[16];
        char utf8_form[4];
        const char *out        = nullptr;
        std::size_t out_length = 0; // taken from `out` when left at 0
        std::size_t taken      = 1; // bytes of `text` that `out` stands for
        if (html && byte == ' ' && (i == 0 || (i + 1 < length && text[i + 1] == ' '))) {
            // Browsers fold a run of spaces and drop a leading one; hard spaces keep them.
            out = "&nbsp;";
        } else if (html && byte == '"') {
            out = "&quot;";
        } else if (html && byte == '&') {
            out = "&amp;";
        } else if (html && typed && byte == '<') {
            out = "&lt;";
        } else if (html && typed && byte == '>') {
            out = "&gt;";
        } else if (html && byte >= 0x80) {
            std::snprintf(replacement, sizeof replacement, "&#%d;",
                          static_cast<int>(cp437_to_unicode[byte - 0x80]));
            out = replacement;
        } else if (latin1 && byte >= 0x80) {
            // Letters of the built-in texts land on their Latin-1 codes; anything above
            // U+00FF has no Latin-1 form and keeps only its low byte, which may be zero.
            replacement[0] = static_cast<char>(cp437_to_unicode[byte - 0x80] & 0xFF);
            out            = replacement;
            out_length     = 1;
        } else if (utf8 && byte >= 0x80) {
            out_length = static_cast<std::size_t>(cp437_to_utf8(byte, utf8_form));
            out        = utf8_form;
        } else if (!html && !typed && italic_tag_length(text + i, length - i) > 0) {
            out   = "*";
            taken = italic_tag_length(text + i, length - i);
        } else if (byte == '~') {
            bold = !bold;
            out  = !html || typed ? "" : bold ? "<b>" : "</b>";
        } else if (byte == '`') {
            italic = !italic;
            out    = !html || typed ? "" : italic ? "<i>" : "</i>";
        } else {
            continue;
        }
        emit(text + plain, i - plain);
        emit(out, out_length != 0 ? out_length : std::strlen(out));
        plain = i + taken;
        i += taken - 1;
    }
    emit(text + plain, length - plain);
}

// A heading's title. The report's titles are held in Latin-1, whose bytes are their own
// code points (three need Ó, Á or Í, which code page 437 lacks): the Latin-1 report
// takes them unchanged, the UTF-8 report their UTF-8 form and HTML a character
// reference, so the page stays ASCII. The interview's part headings reach the console
// in code page 437, unchanged like everything else there.
void emit_title(const char *title) {
    std::size_t plain = 0;
    std::size_t i     = 0;
    for (; title[i]; i++) {
        unsigned char byte = static_cast<unsigned char>(title[i]);
        if (byte < 0x80 || (!program_state.html_mode && !program_state.utf8_mode)) continue;
        char reference[16];
        char utf8_form[4];
        emit(title + plain, i - plain);
        if (program_state.html_mode) {
            std::snprintf(reference, sizeof reference, "&#%d;", byte);
            emit(reference);
        } else {
            emit(utf8_form, static_cast<std::size_t>(encode_utf8(byte, utf8_form)));
        }
        plain = i + 1;
    }
    emit(title + plain, i - plain);
}

// The colour text of HTML mode. `buffer` must hold 8 bytes; the result is either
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

} // namespace

void write_format(const char *format, ...) {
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
        emit(buffer, static_cast<std::size_t>(length));
    } else if (length >= 0 && !sink_is_console()) {
        // A file takes the bytes unchanged, so the stream can format them itself.
        std::vfprintf(program_state.sink, format, again);
    } else if (length >= 0) {
        // The console needs every byte converted, which needs them in memory. Since no
        // caller formats anything near this size (see above), this cut never happens
        // in practice; it only keeps a runaway format from writing past the buffer.
        emit(buffer, sizeof buffer - 1);
    }
    va_end(again);
}

void write_text(const char *text) { write_span(text, std::strlen(text)); }

void write_typed_text(const char *text) {
    // With both modes off the sink is the save file (or the console), which keeps
    // every typed byte so that the answer reads back as it was typed.
    if (!program_state.html_mode && !program_state.latin1_mode && !program_state.utf8_mode)
        emit(text);
    else
        write_span(text, std::strlen(text), true);
}

void end_line() { emit(program_state.html_mode ? "<br>\n" : "\n"); }

void write_line(const char *text) {
    write_text(text);
    end_line();
}

// Text mode: each line ends at the last space among its characters 2 to 80 once the
// line reaches 80 characters (on a narrower terminal, its width plus one); the space
// itself is dropped. Markers count as width; an italic tag counts as its one "*".
void write_wrapped(const char *text) {
    if (program_state.html_mode) {
        write_line(text);
        return;
    }
    int width        = line_width();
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
            write_span(line, static_cast<std::size_t>(space - line));
            line = space + 1;
        } else {
            // A run without a space (a long web address): cut it at the width so that
            // nothing is lost and no line grows past it.
            write_span(line, static_cast<std::size_t>(next - line));
            line = next;
        }
        emit("\n");
        next    = line;
        columns = 0;
    }
    write_span(line, static_cast<std::size_t>(next - line));
    emit("\n");
}

void write_paragraph(const char *text) {
    write_wrapped(text);
    end_line();
}

void write_bold_line(const char *text) {
    if (!program_state.html_mode) {
        write_line(text);
        return;
    }
    emit("<b>");
    write_text(text);
    emit("</b>");
    end_line();
}

void write_heading(const char *title) {
    if (program_state.html_mode) {
        emit("<hr><h1>");
        emit_title(title);
        emit("</h1>\n");
        return;
    }
    write_repeat('*', line_width());
    emit("\n  ");
    emit_title(title);
    emit("\n");
    write_repeat('*', line_width());
    emit("\n\n");
}

void write_repeat(char ch, int count) {
    if (program_state.html_mode && ch == ' ') {
        for (int i = 0; i < count; i++)
            emit("&nbsp;");
        return;
    }
    char run[64];
    std::memset(run, ch, sizeof run);
    while (count > 0) {
        int part = count < static_cast<int>(sizeof run) ? count : static_cast<int>(sizeof run);
        emit(run, static_cast<std::size_t>(part));
        count -= part;
    }
}

void begin_color(int colour) {
    if (!program_state.html_mode) return;
    char buffer[8];
    emit("<font color=\"");
    emit(colour_text(colour, buffer));
    emit("\">");
}

void end_color() {
    if (program_state.html_mode) emit("</font>");
}

void begin_background(int colour) {
    if (!program_state.html_mode) return;
    char buffer[8];
    emit("<span style=\"background-color:");
    emit(colour_text(colour, buffer));
    emit("\">");
}

void end_background() {
    if (program_state.html_mode) emit("</span>");
}

void begin_bar_color(int colour) {
    if (!program_state.html_mode) return;
    // Ray 4's bars show as Yellow; its text keeps the darker shade that reads on white.
    if (colour == 4) colour = 9;
    begin_background(colour);
    begin_color(colour);
}

void end_bar_color() {
    end_color();
    end_background();
}

void begin_bold() {
    if (program_state.html_mode) emit("<b>");
}

void end_bold() {
    if (program_state.html_mode) emit("</b>");
}

void begin_fixed() {
    if (program_state.html_mode) emit("<font face=\"Courier\">\n");
}

void end_fixed() {
    if (program_state.html_mode) emit("</font>");
}

void begin_list() { emit(program_state.html_mode ? "<ul>" : "\n"); }

void end_list() { emit(program_state.html_mode ? "</ul>" : "\n"); }

void write_list_item(int colour, const char *text) {
    if (!program_state.html_mode) {
        write_wrapped(text);
        return;
    }
    emit("<li>");
    begin_color(colour);
    write_wrapped(text);
    end_color();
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
