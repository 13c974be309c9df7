// Code page 437, the character set of every built-in text and of typed input.
// Holds the mapping to Unicode and the literal suffixes that turn the UTF-8 texts
// of the sources into code page 437 (or Latin-1) bytes while compiling.
#pragma once

#include <cstddef>
#include <cstdint>

// Unicode code point of each byte 0x80..0xFF; bytes below 0x80 are ASCII.
// clang-format off
inline constexpr std::uint16_t cp437_to_unicode[] = {
    // x0  x1      x2      x3      x4      x5      x6      x7      x8      x9      xA      xB      xC      xD      xE      xF
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 8x
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, // 9x
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // Ax
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // Bx
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // Cx
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // Dx
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, // Ex
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, // Fx
};
// clang-format on
static_assert(sizeof cp437_to_unicode / sizeof cp437_to_unicode[0] == 0x100 - 0x80);

// The code page 437 byte of a code point, or -1 when the code page lacks it.
// Code points below 0x80 are ASCII and map to themselves.
constexpr int unicode_to_cp437(std::uint32_t code_point) {
    if (code_point < 0x80) return static_cast<int>(code_point);
    for (int i = 0; i < 128; i++)
        if (cp437_to_unicode[i] == code_point) return 0x80 + i;
    return -1;
}

// One character decoded from UTF-8: its code point, or -1 for an invalid sequence,
// and the number of bytes it took (at least 1, so that decoding always moves on).
struct Utf8Char {
    std::int32_t code_point;
    int length;
};

// Writes the UTF-8 form of a code point below U+10000 (all of code page 437 and of
// Latin-1) into `out`; returns its length, 1 to 3 bytes.
constexpr int encode_utf8(std::uint32_t code_point, char (&out)[4]) {
    if (code_point < 0x80) {
        out[0] = static_cast<char>(code_point);
        return 1;
    }
    if (code_point < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code_point >> 6));
        out[1] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (code_point >> 12));
    out[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 3;
}

// Writes the UTF-8 form of the code page 437 byte `byte` into `out`; returns its
// length, 1 to 3.
constexpr int cp437_to_utf8(unsigned char byte, char (&out)[4]) {
    return encode_utf8(byte < 0x80 ? byte : cp437_to_unicode[byte - 0x80], out);
}

// Bytes in the UTF-8 sequence that `lead` starts; 1 for a byte that cannot start one.
constexpr int utf8_sequence_length(unsigned char lead) {
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
}

// Decodes the character at the start of `bytes` (`available` > 0 bytes long).
// Overlong forms, surrogates and values above U+10FFFF are invalid.
constexpr Utf8Char decode_utf8(const unsigned char *bytes, std::size_t available) {
    unsigned char lead = bytes[0];
    if (lead < 0x80) return {lead, 1};
    int length           = utf8_sequence_length(lead);
    std::int32_t minimum = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
    if (length == 1) return {-1, 1};
    std::int32_t value = lead & (0x7F >> length);
    for (int i = 1; i < length; i++) {
        if (static_cast<std::size_t>(i) >= available || (bytes[i] & 0xC0) != 0x80) return {-1, i};
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {-1, length};
    return {value, length};
}

// A UTF-8 string literal taken as a template argument by the suffixes below.
template <std::size_t N> struct Utf8Literal {
    char text[N];
    constexpr Utf8Literal(const char (&utf8)[N]) {
        for (std::size_t i = 0; i < N; i++)
            text[i] = utf8[i];
    }
};

// A converted text; it is never longer than its UTF-8 source, the rest is zero.
template <std::size_t N> struct ConvertedText { char bytes[N]; };

// Converts UTF-8 to single bytes: code page 437 when `latin1` is false, Latin-1 when true.
// Returns false when a character has no byte in that character set.
template <std::size_t N>
constexpr bool convert_literal(const char (&utf8)[N], bool latin1, char (&out)[N]) {
    for (std::size_t i = 0; i < N; i++)
        out[i] = 0;
    std::size_t in = 0, written = 0;
    while (in + 1 < N) {
        unsigned char raw[4] = {};
        for (std::size_t k = 0; k < 4 && in + k + 1 < N; k++)
            raw[k] = static_cast<unsigned char>(utf8[in + k]);
        Utf8Char c = decode_utf8(raw, N - 1 - in);
        int byte   = c.code_point < 0 ? -1
                     : latin1         ? (c.code_point <= 0xFF ? c.code_point : -1)
                                      : unicode_to_cp437(c.code_point);
        if (byte < 0) return false;
        out[written++] = static_cast<char>(byte);
        in += c.length;
    }
    return true;
}

template <Utf8Literal S>
constexpr ConvertedText<sizeof S.text> cp437_text = [] {
    ConvertedText<sizeof S.text> t{};
    convert_literal(S.text, false, t.bytes);
    return t;
}();

template <Utf8Literal S>
constexpr ConvertedText<sizeof S.text> latin1_text = [] {
    ConvertedText<sizeof S.text> t{};
    convert_literal(S.text, true, t.bytes);
    return t;
}();

template <Utf8Literal S> constexpr bool fits_charset(bool latin1) {
    char scratch[sizeof S.text] = {};
    return convert_literal(S.text, latin1, scratch);
}

// "texto"_cp437 is the code page 437 form of a UTF-8 literal, with static storage.
template <Utf8Literal S> constexpr const char *operator""_cp437() {
    static_assert(fits_charset<S>(false), "a character of this text is not in code page 437");
    return cp437_text<S>.bytes;
}

// "TÍTULO"_latin1 is the Latin-1 form, for the few report headings that need Ó, Á or Í.
template <Utf8Literal S> constexpr const char *operator""_latin1() {
    static_assert(fits_charset<S>(true), "a character of this text is not in Latin-1");
    return latin1_text<S>.bytes;
}

// Declared only: the compiler checks a format against its arguments where this is
// named inside `sizeof`, which never calls it.
[[gnu::format(printf, 1, 2)]] int checked_as_printf(const char *format, ...);

// CP437_FORMAT("… %d …", value) stands for `"… %d …"_cp437, value` among the arguments
// of a printf-like call. The converted text is no literal, so the compiler could not
// check its conversions; the UTF-8 literal is checked instead, in an unevaluated
// operand, and the arguments are still evaluated once.
// clang-format off
#define CP437_FORMAT(format, ...)                                                      \
    ((void)sizeof(checked_as_printf(format __VA_OPT__(, ) __VA_ARGS__)),               \
     operator""_cp437<format>()) __VA_OPT__(, ) __VA_ARGS__

// CP437_FORMAT_TAKING("… %d …", 0) is the `"… %d …"_cp437` of a format kept in a
// variable or a table, checked against sample arguments of the types its calls give.
#define CP437_FORMAT_TAKING(format, ...)                                               \
    ((void)sizeof(checked_as_printf(format, __VA_ARGS__)), operator""_cp437<format>())
// clang-format on
