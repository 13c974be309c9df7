// The built-in logo: a data: address that is a valid double-quoted attribute value and
// decodes to the drawing, whose seven bands carry the rays' colours in order.
#include "model/bank.h"
#include "model/logo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

std::string lower(std::string text) {
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(Logo, AddressIsPlainAsciiAndDecodesToTheDrawing) {
    const std::string address = logo::address.text;
    const std::string scheme  = "data:image/svg+xml,";
    ASSERT_EQ(address.rfind(scheme, 0), 0u);
    std::string decoded;
    for (std::size_t k = scheme.size(); k < address.size(); k++) {
        char c = address[k];
        // Nothing that ends the attribute, starts a fragment or needs escaping in HTML.
        ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                    std::string("-._~/:=,;%").find(c) != std::string::npos)
            << "character " << k << ": " << c;
        if (c != '%') {
            decoded += c;
            continue;
        }
        ASSERT_LT(k + 2, address.size());
        ASSERT_TRUE(std::isxdigit(static_cast<unsigned char>(address[k + 1])) &&
                    std::isxdigit(static_cast<unsigned char>(address[k + 2])));
        decoded += static_cast<char>(std::stoi(address.substr(k + 1, 2), nullptr, 16));
        k += 2;
    }
    EXPECT_EQ(decoded, logo::svg);
}

TEST(Logo, ShowsTheNameOverOneBandPerRayInTheRaysColours) {
    const std::string svg = logo::svg;
    EXPECT_EQ(svg.rfind("<svg xmlns='http://www.w3.org/2000/svg'", 0), 0u);
    EXPECT_NE(svg.find(">ORVA III</text>"), std::string::npos);
    std::size_t at = svg.find("</text>");
    for (int ray = 1; ray <= 7; ray++) {
        at = svg.find("<rect x=", at);
        ASSERT_NE(at, std::string::npos) << "ray " << ray;
        std::size_t fill   = svg.find("fill='", at) + 6;
        std::string colour = svg.substr(fill, svg.find('\'', fill) - fill);
        EXPECT_EQ(lower(colour), lower(colour_names[ray])) << "ray " << ray;
        at = fill;
    }
    EXPECT_EQ(svg.find("<rect x=", at), std::string::npos);
}

} // namespace
