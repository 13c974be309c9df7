// Telling and reading the character sets of a text saved on Windows: UTF-16 by its
// byte-order mark, windows-1252 from code page 437 by which of the two makes Spanish
// letters of its bytes above 127.
#include "receiver/saved_charsets.h"

namespace {

constexpr std::uint32_t replacement = 0xFFFD;

// clang-format off
// Unicode of the windows-1252 bytes 0x80..0x9F; 0xA0..0xFF are Latin-1, their own code.
constexpr std::uint32_t windows_1252_high[] = {
    // x0     x1      x2      x3      x4      x5      x6      x7      x8      x9      xA      xB      xC      xD      xE      xF
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, // 8x
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, // 9x
};
// clang-format on
static_assert(sizeof windows_1252_high / sizeof windows_1252_high[0] == 0xA0 - 0x80);

// The Spanish letters and signs in each code page; code page 437 lacks Á Í Ó Ú.
inline constexpr int spanish_letter_count = 18;
struct SpanishLetter {
    unsigned char windows_1252;
    unsigned char cp437; // 0: none
};
// clang-format off
constexpr SpanishLetter spanish_letters[] = {
    //  1252  437      letter
    {0xE1, 0xA0}, // á
    {0xE9, 0x82}, // é
    {0xED, 0xA1}, // í
    {0xF3, 0xA2}, // ó
    {0xFA, 0xA3}, // ú
    {0xF1, 0xA4}, // ñ
    {0xFC, 0x81}, // ü
    {0xC1, 0x00}, // Á
    {0xC9, 0x90}, // É
    {0xCD, 0x00}, // Í
    {0xD3, 0x00}, // Ó
    {0xDA, 0x00}, // Ú
    {0xD1, 0xA5}, // Ñ
    {0xDC, 0x9A}, // Ü
    {0xBF, 0xA8}, // ¿
    {0xA1, 0xAD}, // ¡
    {0xAA, 0xA6}, // ª
    {0xBA, 0xA7}, // º
};
// clang-format on
static_assert(sizeof spanish_letters / sizeof spanish_letters[0] == spanish_letter_count);

std::size_t put_utf8(std::uint32_t code_point, char *out) {
    auto byte = [](std::uint32_t value) { return static_cast<char>(value); };
    if (code_point < 0x80) {
        out[0] = byte(code_point);
        return 1;
    }
    if (code_point < 0x800) {
        out[0] = byte(0xC0 | (code_point >> 6));
        out[1] = byte(0x80 | (code_point & 0x3F));
        return 2;
    }
    if (code_point < 0x10000) {
        out[0] = byte(0xE0 | (code_point >> 12));
        out[1] = byte(0x80 | ((code_point >> 6) & 0x3F));
        out[2] = byte(0x80 | (code_point & 0x3F));
        return 3;
    }
    out[0] = byte(0xF0 | (code_point >> 18));
    out[1] = byte(0x80 | ((code_point >> 12) & 0x3F));
    out[2] = byte(0x80 | ((code_point >> 6) & 0x3F));
    out[3] = byte(0x80 | (code_point & 0x3F));
    return 4;
}

bool is_high_surrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

bool is_utf16(const unsigned char *bytes, std::size_t size) {
    return size >= 2 &&
           ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
}

std::size_t utf16_to_utf8(const unsigned char *bytes, std::size_t size, char *out) {
    bool big_endian = bytes[0] == 0xFE;
    auto unit_at    = [&](std::size_t i) -> std::uint32_t {
        return big_endian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i]);
    };
    std::size_t length = 0;
    for (std::size_t i = 2; i + 1 < size; i += 2) {
        std::uint32_t unit = unit_at(i);
        if (is_high_surrogate(unit) && i + 3 < size && is_low_surrogate(unit_at(i + 2))) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (unit_at(i + 2) - 0xDC00);
            i += 2;
        } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            unit = replacement;
        }
        length += put_utf8(unit, out + length);
    }
    return length;
}

bool is_windows_1252(const unsigned char *bytes, std::size_t size) {
    std::size_t in_1252 = 0, in_cp437 = 0;
    for (std::size_t i = 0; i < size; i++) {
        if (bytes[i] < 0x80) continue;
        for (const SpanishLetter &letter : spanish_letters) {
            in_1252 += bytes[i] == letter.windows_1252;
            in_cp437 += bytes[i] == letter.cp437;
        }
    }
    return in_1252 > in_cp437;
}

std::uint32_t windows_1252_to_unicode(unsigned char byte) {
    return byte >= 0xA0 ? byte : byte >= 0x80 ? windows_1252_high[byte - 0x80] : byte;
}
