// The console layer on Windows: a console window shows the program's text (in UTF-8
// from the shared part) and gives back typed lines through the wide console functions;
// redirected streams, and ORVA3_CONSOLE=cp437, carry the bytes unchanged.
//
// Why the wide functions rather than setting the window's code pages to 437: the code
// pages belong to the console window, not to the program, so a program closed with its
// window or killed would leave them changed for whatever runs there next; and only the
// wide functions hand over typed characters that code page 437 lacks (typographic
// quotes, the euro sign, capital accented vowels) so that the shared table of typed
// characters turns them into their closest form, as on Linux, instead of the console's
// own guess. The console's fonts and code pages then play no part in what is read.
#include "platform/console.h"

#include "platform/typed_line.h"
#include "platform/windows/interrupt_handoff.h"
#include "text/cp437.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

inline constexpr wchar_t end_of_file_key = 0x1A; // Ctrl+Z, the console's end of input

// The console window behind a C stream, or null when the stream goes elsewhere (a file,
// a pipe), or when ORVA3_CONSOLE=cp437 asks for the bytes unchanged.
HANDLE console_behind(std::FILE *stream) {
    if (console_is_raw()) return nullptr;
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

bool is_high_surrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Reads one line typed into the console window, each character in its code page 437
// form. False at the end of input: the window's input closed, or Ctrl+Z typed at the
// start of a line, which is how a Windows console ends its input.
bool read_console_line(HANDLE console, TypedLine &line, bool &ended_by_line_break) {
    wchar_t chunk[256];
    wchar_t high    = 0; // a high surrogate waiting for its low half
    bool line_start = true;
    for (;;) {
        if (interrupt_under_way()) end_interrupted_program(false);
        DWORD count = 0;
        SetLastError(ERROR_SUCCESS);
        bool read = ReadConsoleW(console, chunk, sizeof chunk / sizeof chunk[0], &count, nullptr);
        if (interrupt_under_way())
            end_interrupted_program(read && count > 0 && chunk[count - 1] == L'\n');
        // Ctrl+C breaks the read off (with nothing read, or as a failure): the control
        // handler (platform/interrupt.h), on a thread of its own, is about to end the
        // program with its goodbye, which an end of input here must not overtake. The
        // pause keeps a read broken off again and again from spinning. In a window of the
        // program's own the handler leaves the Enter that closes it to this thread.
        if (count == 0 && GetLastError() == ERROR_OPERATION_ABORTED) {
            Sleep(50);
            continue;
        }
        if (!read || count == 0) return !line_start;
        for (DWORD i = 0; i < count; i++) {
            wchar_t c = chunk[i];
            if (line_start && c == end_of_file_key) {
                // The Enter after it has taken the cursor to a new line.
                ended_by_line_break = true;
                return false;
            }
            line_start = false;
            if (high && !is_low_surrogate(c)) add_typed_char(line, -1);
            if (c == L'\n') {
                ended_by_line_break = true;
                return true;
            }
            if (c == L'\r') {
                high = 0;
                continue; // the console ends every line with a carriage return and a line feed
            }
            if (is_high_surrogate(c)) {
                high = c;
            } else if (is_low_surrogate(c)) {
                add_typed_char(line, high ? 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00) : -1);
                high = 0;
            } else {
                add_typed_char(line, c);
                high = 0;
            }
        }
    }
}

// The bytes of a UTF-8 character whose last bytes have not come yet.
struct PendingUtf8 {
    unsigned char bytes[4];
    int count;
};
PendingUtf8 pending_output, pending_error;

inline constexpr std::int32_t incomplete = -2;

// Takes the next byte of a UTF-8 text: the character that it completes, -1 for an
// invalid sequence, or `incomplete` while the character goes on.
std::int32_t next_code_point(PendingUtf8 &pending, unsigned char byte) {
    // A character cut short by a byte that cannot go on it is dropped.
    if (pending.count > 0 && (byte & 0xC0) != 0x80) pending.count = 0;
    pending.bytes[pending.count++] = byte;
    if (pending.count < utf8_sequence_length(pending.bytes[0])) return incomplete;
    Utf8Char c    = decode_utf8(pending.bytes, static_cast<std::size_t>(pending.count));
    pending.count = 0;
    return c.code_point;
}

} // namespace

bool console_takes_utf8(std::FILE *stream) { return console_behind(stream) != nullptr; }

void show_console_text(std::FILE *stream, const char *bytes, std::size_t length) {
    HANDLE console = console_behind(stream);
    if (!console) {
        // Unchanged bytes: no carriage return goes in before a line feed.
        _setmode(_fileno(stream), _O_BINARY);
        std::fwrite(bytes, 1, length, stream);
        return;
    }
    std::fflush(stream);
    PendingUtf8 &pending = stream == stderr ? pending_error : pending_output;
    wchar_t wide[256];
    DWORD count = 0;
    for (std::size_t i = 0; i < length; i++) {
        std::int32_t c = next_code_point(pending, static_cast<unsigned char>(bytes[i]));
        if (c == incomplete) continue;
        if (c >= 0x10000) {
            wide[count++] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            wide[count++] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            wide[count++] = static_cast<wchar_t>(c < 0 ? L'?' : c);
        }
        if (count + 2 > sizeof wide / sizeof wide[0]) {
            DWORD written;
            WriteConsoleW(console, wide, count, &written, nullptr);
            count = 0;
        }
    }
    DWORD written;
    if (count > 0) WriteConsoleW(console, wide, count, &written, nullptr);
}

bool read_typed_line(TypedLine &line, bool &ended_by_line_break) {
    HANDLE console = console_behind(stdin);
    if (console) return read_console_line(console, line, ended_by_line_break);
    // Bytes as they come: a text-mode stream would drop carriage returns and end the
    // input at a Ctrl+Z byte.
    _setmode(_fileno(stdin), _O_BINARY);
    return read_raw_line(stdin, line, ended_by_line_break);
}
