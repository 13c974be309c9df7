// Tests of the code page 437 table against the system's own converter (iconv, or
// Windows's code page 437), and of the compile-time literal conversions and the UTF-8
// decoder built on it.
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

#ifdef _WIN32
// The code point that Windows's own code page 437 gives for one byte, or -1.
long system_code_point(unsigned char byte) {
    char in        = static_cast<char>(byte);
    wchar_t out[2] = {};
    return MultiByteToWideChar(437, MB_ERR_INVALID_CHARS, &in, 1, out, 2) == 1 ? out[0] : -1;
}
#else
// The code point that iconv gives for one code page 437 byte, or -1 if it fails.
long system_code_point(unsigned char byte) {
    iconv_t converter = iconv_open("UTF-32LE", "CP437");
    if (converter == reinterpret_cast<iconv_t>(-1)) converter = iconv_open("UTF-32LE", "IBM437");
    if (converter == reinterpret_cast<iconv_t>(-1)) return -1;
    char in[1]           = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char *in_pointer     = in;
    char *out_pointer    = reinterpret_cast<char *>(out);
    std::size_t in_left  = 1;
    std::size_t out_left = sizeof out;
    bool converted       = iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left) !=
                         static_cast<std::size_t>(-1) &&
                     out_left == 0;
    iconv_close(converter);
    if (!converted) return -1;
    return static_cast<long>(out[0] | out[1] << 8 | out[2] << 16 |
                             static_cast<std::uint32_t>(out[3]) << 24);
}
#endif

TEST(Cp437Table, MatchesTheSystemsOwnConverter) {
    for (int byte = 0x80; byte <= 0xFF; byte++)
        EXPECT_EQ(cp437_to_unicode[byte - 0x80],
                  system_code_point(static_cast<unsigned char>(byte)))
            << "byte 0x" << std::hex << byte;
}

TEST(Cp437Table, ReverseMappingRoundTrips) {
    for (int byte = 0x80; byte <= 0xFF; byte++)
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode[byte - 0x80]), byte) << std::hex << byte;
    EXPECT_EQ(unicode_to_cp437('A'), 'A');
    EXPECT_EQ(unicode_to_cp437(0x00CD), -1); // Í is not in code page 437
    EXPECT_EQ(unicode_to_cp437(0x20AC), -1); // nor is the euro sign
}

TEST(Cp437Literals, ConvertWhileCompiling) {
    const char *peru                 = "Perú"_cp437;
    const unsigned char peru_bytes[] = {'P', 'e', 'r', 0xA3, 0};
    EXPECT_EQ(std::memcmp(peru, peru_bytes, sizeof peru_bytes), 0);

    const char *lineas                 = "LÍNEAS"_latin1;
    const unsigned char lineas_bytes[] = {'L', 0xCD, 'N', 'E', 'A', 'S', 0};
    EXPECT_EQ(std::memcmp(lineas, lineas_bytes, sizeof lineas_bytes), 0);

    const char *mixed                 = "¿Año ░?"_cp437;
    const unsigned char mixed_bytes[] = {0xA8, 'A', 0xA4, 'o', ' ', 0xB0, '?', 0};
    EXPECT_EQ(std::memcmp(mixed, mixed_bytes, sizeof mixed_bytes), 0);
}

TEST(Utf8Decoder, ValidAndInvalidSequences) {
    struct {
        const char *bytes;
        std::size_t available;
        std::int32_t code_point; // -1: invalid
        int length;              // checked for valid sequences only
    } cases[] = {
        {"A",                1, 'A',     1},
        {"\xC3\xB1",         2, 0xF1,    2}, // ñ
        {"\xE2\x96\x91",     3, 0x2591,  3}, // ░
        {"\xF0\x9F\x98\x80", 4, 0x1F600, 4}, // an emoji, outside the basic plane
        {"\xC0\x80",         2, -1,      0}, // overlong form of U+0000
        {"\xED\xA0\x80",     3, -1,      0}, // a surrogate, U+D800
        {"\xE2\x96",         2, -1,      0}, // cut short by the end of the text
        {"\xE2\x41\x41",     3, -1,      0}, // a lead byte followed by ASCII
        {"\x80",             1, -1,      0}, // a continuation byte alone
        {"\xF4\x90\x80\x80", 4, -1,      0}, // above U+10FFFF
    };
    for (const auto &c : cases) {
        Utf8Char decoded =
            decode_utf8(reinterpret_cast<const unsigned char *>(c.bytes), c.available);
        EXPECT_EQ(decoded.code_point, c.code_point)
            << "bytes of length " << c.available << ": " << c.bytes;
        if (c.code_point >= 0) {
            EXPECT_EQ(decoded.length, c.length);
        } else {
            // Decoding must always move on, and never past the bytes it was given.
            EXPECT_GE(decoded.length, 1);
            EXPECT_LE(decoded.length, static_cast<int>(c.available));
        }
    }
}

} // namespace
