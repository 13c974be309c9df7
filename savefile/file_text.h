// Save files as an editor may leave them: saved again in UTF-8, with or without a
// byte-order mark. The interview and the receiving side both read such a file in code
// page 437, the program's own form, which the next save writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The bytes of a save file that the interview reads: the largest save file holds about
// 14,200, the same answers in UTF-8 about 41,800.
inline constexpr std::size_t save_text_limit = 65536;

// UTF-8 rather than code page 437: valid UTF-8 throughout, and some character takes
// more than one byte (plain ASCII reads the same either way).
bool is_utf8(const unsigned char *bytes, std::size_t size);

// The length of the UTF-8 byte-order mark that begins `bytes` (`size` of them), or 0.
std::size_t byte_order_mark_length(const char *bytes, std::size_t size);

// What a reader of text adds to text_to_cp437: the single-byte code page that a text
// which is not UTF-8 is in (its bytes above 127 as Unicode; null: code page 437, which
// passes unchanged), and a look at each character above ASCII once converted: where
// its form ends in `out` and whether a line ends right after it.
struct TextDecoding {
    std::uint32_t (*single_byte)(unsigned char byte);
    void (*converted)(std::uint32_t code_point, std::size_t end, bool line_end, void *context);
    void *context;
};

// Writes the `size` bytes at `bytes` into `out`, which has room for `capacity` bytes,
// in code page 437: read as UTF-8 when they are valid UTF-8 and hold a character of
// several bytes, else through `decoding`'s single-byte code page when it names one,
// else unchanged; each character with no form in code page 437 as its plain form or
// "?". Returns the length, or -1 when the text does not fit.
long text_to_cp437(const unsigned char *bytes, std::size_t size, char *out, std::size_t capacity,
                   const TextDecoding *decoding = nullptr);

// Loads the sheet from the save file `file` (open for reading at its start) as the
// interview does: its first save_text_limit bytes, without a byte-order mark and in code
// page 437 (text_to_cp437). At most five load problems reach the console, then one line
// that counts the rest and names `name` (as the person gave it, UTF-8); a null `name`
// keeps every problem off the console. Returns the number of problems.
int load_save_file(std::FILE *file, const char *name);
