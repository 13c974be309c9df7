// Typed characters that code page 437 lacks: every character that has a plain form is
// found by walking all of Unicode, and each form is checked against the C library's
// own transliteration, apart from a few deliberate choices listed here.
#include "platform/typed_chars.h"

#include "text/cp437.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#ifndef _WIN32
#include <clocale>
#include <iconv.h>
#endif

namespace {

// The form that `code_point` is typed as, or "" when it has none.
std::string typed_form(std::uint32_t code_point) {
    char out[4] = {};
    int length  = typed_char_to_cp437(code_point, out);
    EXPECT_GE(length, 0);
    EXPECT_LE(length, 3);
    return std::string(out, static_cast<std::size_t>(length));
}

// The C library's transliteration, compared below, is glibc's.
#ifndef _WIN32
std::string utf8(std::uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The C library's ASCII transliteration of one character.
std::string transliterated(iconv_t converter, std::uint32_t code_point) {
    std::string in = utf8(code_point);
    char out[32];
    char *in_pointer     = in.data();
    char *out_pointer    = out;
    std::size_t in_left  = in.size();
    std::size_t out_left = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left);
    return std::string(out, sizeof out - out_left);
}

bool is_surrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Where the program's form differs from the C library's, and why.
// clang-format off
const std::map<std::uint32_t, std::string> chosen_forms = {
    //  code     form     the library's form, and the reason
    {0x00BE,  "3/4"},  // " 3/4 ": no spaces around a typed fraction
    {0x2007,  " "},    // "?": a figure space is a space
    {0x2014,  "-"},    // "--": an em dash is one dash, as the en dash
    {0x201A,  "'"},    // ",": a low quote is a quote
    {0x201E,  "\""},   // ",,": likewise
    {0x2022,  "*"},    // "o": a bullet of a pasted list
    {0x2032,  "'"},    // "?": a prime, typed for feet or minutes
    {0x2033,  "\""},   // "?": likewise
    {0x2122,  "TM"},   // "(TM)": a form holds three characters at most
};
// clang-format on

// The C library transliterates by the tables of the current locale; the plain "C"
// locale has none for accented letters.
class UnderUtf8Locale : public testing::Test {
  protected:
    void SetUp() override {
        previous = setlocale(LC_CTYPE, nullptr);
        if (!setlocale(LC_CTYPE, "C.UTF-8") && !setlocale(LC_CTYPE, "C.utf8"))
            GTEST_SKIP() << "no C.UTF-8 locale for the library's transliteration";
    }
    void TearDown() override { setlocale(LC_CTYPE, previous.c_str()); }
    std::string previous;
};

TEST_F(UnderUtf8Locale, EveryPlainFormMatchesTheLibrarysTransliteration) {
    iconv_t converter = iconv_open("ASCII//TRANSLIT", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no iconv transliteration";
    int mapped = 0;
    for (std::uint32_t c = 0; c <= 0x10FFFF; c++) {
        if (is_surrogate(c)) continue;
        std::string form = typed_form(c);
        int own          = unicode_to_cp437(c);
        // A character of the code page is kept as it stands; the no-break space alone
        // is typed as a plain space.
        if (own >= 0 && c != 0x00A0) {
            ASSERT_EQ(form, std::string(1, static_cast<char>(own))) << std::hex << c;
            continue;
        }
        if (form.empty() || form == "?") continue;
        mapped++;
        for (char ch : form)
            EXPECT_TRUE(ch >= ' ' && ch <= '~') << std::hex << c;
        auto chosen = chosen_forms.find(c);
        std::string expected =
            chosen != chosen_forms.end() ? chosen->second : transliterated(converter, c);
        EXPECT_EQ(form, expected) << "U+" << std::hex << c;
    }
    EXPECT_GT(mapped, 0);
    for (const auto &[code_point, form] : chosen_forms)
        EXPECT_NE(transliterated(converter, code_point), form)
            << "U+" << std::hex << code_point << " needs no entry here";
    iconv_close(converter);
}

#endif

TEST(TypedChars, CoversTheLettersAndThePunctuationOfTypedText) {
    // Every letter of the Latin-1 Supplement and Latin Extended-A.
    for (std::uint32_t c = 0x00C0; c <= 0x017F; c++) {
        if (c != 0x00D7 && c != 0x00F7) {
            EXPECT_FALSE(typed_form(c).empty()) << std::hex << c;
        }
    }
    struct {
        std::uint32_t code_point;
        const char *form;
    } const named[] = {
        {0x00C1, "A"       },
        {0x00CD, "I"       },
        {0x00D3, "O"       },
        {0x00DA, "U"       },
        {0x0141, "L"       },
        {0x00E3, "a"       },
        {0x201C, "\""      },
        {0x201D, "\""      },
        {0x2018, "'"       },
        {0x2019, "'"       },
        {0x2013, "-"       },
        {0x2014, "-"       },
        {0x2212, "-"       },
        {0x2026, "..."     },
        {0x00A0, " "       },
        {0x2009, " "       },
        {0x202F, " "       },
        {0x20AC, "EUR"     },
 // kept as they stand
        {0x00E9, "é"_cp437},
        {0x00F1, "ñ"_cp437},
        {0x00D1, "Ñ"_cp437},
        {0x00FC, "ü"_cp437},
        {0x00C9, "É"_cp437},
    };
    for (const auto &n : named)
        EXPECT_EQ(typed_form(n.code_point), n.form) << std::hex << n.code_point;
    // Nothing stands close to these: an emoji, a Cyrillic and a Chinese letter.
    for (std::uint32_t c : {0x1F600u, 0x0416u, 0x4E2Du})
        EXPECT_EQ(typed_form(c), "?") << std::hex << c;
    // A combining accent, the joiners, the direction marks and the byte-order mark vanish, at both
    // ends of their ranges.
    for (std::uint32_t c : {0x0300u, 0x0301u, 0x036Fu, 0x200Bu, 0x200Fu, 0x2060u, 0xFEFFu})
        EXPECT_EQ(typed_form(c), "") << std::hex << c;
    for (std::uint32_t c : {0x02FFu, 0x0370u, 0x200Au, 0x2010u})
        EXPECT_FALSE(typed_form(c).empty()) << std::hex << c;
}

} // namespace
