// The program's own logo: its name over seven bands in the colours of the seven rays,
// drawn in SVG and carried inside the HTML report as a data: address, so that the
// report shows it with no web server and no network.
#pragma once

#include <cstddef>

namespace logo {

// clang-format off
// One band per ray, left to right, in the colours that the report gives each ray.
inline constexpr char svg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='280' height='76' viewBox='0 0 280 76'>"
    "<rect width='280' height='76' fill='white'/>"
    "<text x='140' y='44' text-anchor='middle' font-family='Times,serif' font-size='40' "
    "font-weight='bold' fill='#191970'>ORVA III</text>"
    //    x          fill: the ray's colour
    "<rect x='0'   y='58' width='40' height='18' fill='red'/>"
    "<rect x='40'  y='58' width='40' height='18' fill='#191970'/>"
    "<rect x='80'  y='58' width='40' height='18' fill='#008000'/>"
    "<rect x='120' y='58' width='40' height='18' fill='#c0c000'/>"
    "<rect x='160' y='58' width='40' height='18' fill='#ffa500'/>"
    "<rect x='200' y='58' width='40' height='18' fill='#ff3edf'/>"
    "<rect x='240' y='58' width='40' height='18' fill='#9900cc'/>"
    "</svg>";
// clang-format on

inline constexpr char scheme[] = "data:image/svg+xml,";

// Characters that stand for themselves in the address; every other one is
// percent-encoded, which keeps the address a valid double-quoted attribute value and
// keeps "#" from starting a fragment.
constexpr bool kept_as_is(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/' || c == ':' || c == '=' || c == ',' ||
           c == ';';
}

constexpr std::size_t encoded_length(const char *text) {
    std::size_t length = 0;
    for (; *text; text++)
        length += kept_as_is(*text) ? 1 : 3;
    return length;
}

template <std::size_t N> struct Address { char text[N]; };

inline constexpr std::size_t address_size = sizeof scheme - 1 + encoded_length(svg) + 1;

inline constexpr Address<address_size> address = [] {
    constexpr char hex[] = "0123456789ABCDEF";
    Address<address_size> out{};
    std::size_t at = 0;
    for (const char *c = scheme; *c; c++)
        out.text[at++] = *c;
    for (const char *c = svg; *c; c++) {
        unsigned char byte = static_cast<unsigned char>(*c);
        if (kept_as_is(*c)) {
            out.text[at++] = *c;
            continue;
        }
        out.text[at++] = '%';
        out.text[at++] = hex[byte >> 4];
        out.text[at++] = hex[byte & 0x0F];
    }
    return out;
}();

} // namespace logo
