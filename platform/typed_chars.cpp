// The code page 437 form of a typed character, shared by the console layers of all
// systems. Code page 437 lacks many letters that people type (Á, Í, Ó, Ú, ã, Ł) and the
// punctuation that word processors and phones put into pasted text; each of those is
// stored as its closest plain form rather than as "?".
#include "platform/typed_chars.h"

#include "text/cp437.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr int plain_form_count = 204;
struct PlainForm {
    std::uint32_t code_point;
    const char *form; // ASCII, one to three characters
};

// clang-format off
// A letter loses its mark; quotes, dashes and spaces become their ASCII forms. Letters
// that code page 437 has as they stand (é, ñ, Ñ, ü, É, ...) are not listed: they are
// kept. The no-break space is listed although the code page has it: typed, it is a
// space like any other.
constexpr PlainForm plain_forms[] = {
    //  code     form
    // Latin-1 Supplement
    {0x00A0,  " "},      // no-break space
    {0x00A6,  "|"},      // broken bar
    {0x00A9,  "(C)"},    // copyright sign
    {0x00AD,  "-"},      // soft hyphen
    {0x00AE,  "(R)"},    // registered sign
    {0x00B3,  "3"},      // superscript three
    {0x00B4,  "'"},      // acute accent
    {0x00B8,  ","},      // cedilla
    {0x00B9,  "1"},      // superscript one
    {0x00BE,  "3/4"},    // three quarters
    {0x00C0,  "A"},      // À
    {0x00C1,  "A"},      // Á
    {0x00C2,  "A"},      // Â
    {0x00C3,  "A"},      // Ã
    {0x00C8,  "E"},      // È
    {0x00CA,  "E"},      // Ê
    {0x00CB,  "E"},      // Ë
    {0x00CC,  "I"},      // Ì
    {0x00CD,  "I"},      // Í
    {0x00CE,  "I"},      // Î
    {0x00CF,  "I"},      // Ï
    {0x00D0,  "D"},      // Ð
    {0x00D2,  "O"},      // Ò
    {0x00D3,  "O"},      // Ó
    {0x00D4,  "O"},      // Ô
    {0x00D5,  "O"},      // Õ
    {0x00D7,  "x"},      // multiplication sign
    {0x00D8,  "O"},      // Ø
    {0x00D9,  "U"},      // Ù
    {0x00DA,  "U"},      // Ú
    {0x00DB,  "U"},      // Û
    {0x00DD,  "Y"},      // Ý
    {0x00DE,  "TH"},     // Þ
    {0x00E3,  "a"},      // ã
    {0x00F0,  "d"},      // ð
    {0x00F5,  "o"},      // õ
    {0x00F8,  "o"},      // ø
    {0x00FD,  "y"},      // ý
    {0x00FE,  "th"},     // þ
    // Latin Extended-A
    {0x0100,  "A"},      // Ā
    {0x0101,  "a"},      // ā
    {0x0102,  "A"},      // Ă
    {0x0103,  "a"},      // ă
    {0x0104,  "A"},      // Ą
    {0x0105,  "a"},      // ą
    {0x0106,  "C"},      // Ć
    {0x0107,  "c"},      // ć
    {0x0108,  "C"},      // Ĉ
    {0x0109,  "c"},      // ĉ
    {0x010A,  "C"},      // Ċ
    {0x010B,  "c"},      // ċ
    {0x010C,  "C"},      // Č
    {0x010D,  "c"},      // č
    {0x010E,  "D"},      // Ď
    {0x010F,  "d"},      // ď
    {0x0110,  "D"},      // Đ
    {0x0111,  "d"},      // đ
    {0x0112,  "E"},      // Ē
    {0x0113,  "e"},      // ē
    {0x0114,  "E"},      // Ĕ
    {0x0115,  "e"},      // ĕ
    {0x0116,  "E"},      // Ė
    {0x0117,  "e"},      // ė
    {0x0118,  "E"},      // Ę
    {0x0119,  "e"},      // ę
    {0x011A,  "E"},      // Ě
    {0x011B,  "e"},      // ě
    {0x011C,  "G"},      // Ĝ
    {0x011D,  "g"},      // ĝ
    {0x011E,  "G"},      // Ğ
    {0x011F,  "g"},      // ğ
    {0x0120,  "G"},      // Ġ
    {0x0121,  "g"},      // ġ
    {0x0122,  "G"},      // Ģ
    {0x0123,  "g"},      // ģ
    {0x0124,  "H"},      // Ĥ
    {0x0125,  "h"},      // ĥ
    {0x0126,  "H"},      // Ħ
    {0x0127,  "h"},      // ħ
    {0x0128,  "I"},      // Ĩ
    {0x0129,  "i"},      // ĩ
    {0x012A,  "I"},      // Ī
    {0x012B,  "i"},      // ī
    {0x012C,  "I"},      // Ĭ
    {0x012D,  "i"},      // ĭ
    {0x012E,  "I"},      // Į
    {0x012F,  "i"},      // į
    {0x0130,  "I"},      // İ
    {0x0131,  "i"},      // ı
    {0x0132,  "IJ"},     // Ĳ
    {0x0133,  "ij"},     // ĳ
    {0x0134,  "J"},      // Ĵ
    {0x0135,  "j"},      // ĵ
    {0x0136,  "K"},      // Ķ
    {0x0137,  "k"},      // ķ
    {0x0138,  "q"},      // ĸ, written q in today's Greenlandic
    {0x0139,  "L"},      // Ĺ
    {0x013A,  "l"},      // ĺ
    {0x013B,  "L"},      // Ļ
    {0x013C,  "l"},      // ļ
    {0x013D,  "L"},      // Ľ
    {0x013E,  "l"},      // ľ
    {0x013F,  "L"},      // Ŀ
    {0x0140,  "l"},      // ŀ
    {0x0141,  "L"},      // Ł
    {0x0142,  "l"},      // ł
    {0x0143,  "N"},      // Ń
    {0x0144,  "n"},      // ń
    {0x0145,  "N"},      // Ņ
    {0x0146,  "n"},      // ņ
    {0x0147,  "N"},      // Ň
    {0x0148,  "n"},      // ň
    {0x0149,  "'n"},     // ŉ
    {0x014A,  "N"},      // Ŋ
    {0x014B,  "n"},      // ŋ
    {0x014C,  "O"},      // Ō
    {0x014D,  "o"},      // ō
    {0x014E,  "O"},      // Ŏ
    {0x014F,  "o"},      // ŏ
    {0x0150,  "O"},      // Ő
    {0x0151,  "o"},      // ő
    {0x0152,  "OE"},     // Œ
    {0x0153,  "oe"},     // œ
    {0x0154,  "R"},      // Ŕ
    {0x0155,  "r"},      // ŕ
    {0x0156,  "R"},      // Ŗ
    {0x0157,  "r"},      // ŗ
    {0x0158,  "R"},      // Ř
    {0x0159,  "r"},      // ř
    {0x015A,  "S"},      // Ś
    {0x015B,  "s"},      // ś
    {0x015C,  "S"},      // Ŝ
    {0x015D,  "s"},      // ŝ
    {0x015E,  "S"},      // Ş
    {0x015F,  "s"},      // ş
    {0x0160,  "S"},      // Š
    {0x0161,  "s"},      // š
    {0x0162,  "T"},      // Ţ
    {0x0163,  "t"},      // ţ
    {0x0164,  "T"},      // Ť
    {0x0165,  "t"},      // ť
    {0x0166,  "T"},      // Ŧ
    {0x0167,  "t"},      // ŧ
    {0x0168,  "U"},      // Ũ
    {0x0169,  "u"},      // ũ
    {0x016A,  "U"},      // Ū
    {0x016B,  "u"},      // ū
    {0x016C,  "U"},      // Ŭ
    {0x016D,  "u"},      // ŭ
    {0x016E,  "U"},      // Ů
    {0x016F,  "u"},      // ů
    {0x0170,  "U"},      // Ű
    {0x0171,  "u"},      // ű
    {0x0172,  "U"},      // Ų
    {0x0173,  "u"},      // ų
    {0x0174,  "W"},      // Ŵ
    {0x0175,  "w"},      // ŵ
    {0x0176,  "Y"},      // Ŷ
    {0x0177,  "y"},      // ŷ
    {0x0178,  "Y"},      // Ÿ
    {0x0179,  "Z"},      // Ź
    {0x017A,  "z"},      // ź
    {0x017B,  "Z"},      // Ż
    {0x017C,  "z"},      // ż
    {0x017D,  "Z"},      // Ž
    {0x017E,  "z"},      // ž
    {0x017F,  "s"},      // ſ
    // Spaces
    {0x2000,  " "},      // en quad
    {0x2001,  " "},      // em quad
    {0x2002,  " "},      // en space
    {0x2003,  " "},      // em space
    {0x2004,  " "},      // three-per-em space
    {0x2005,  " "},      // four-per-em space
    {0x2006,  " "},      // six-per-em space
    {0x2007,  " "},      // figure space
    {0x2008,  " "},      // punctuation space
    {0x2009,  " "},      // thin space
    {0x200A,  " "},      // hair space
    {0x202F,  " "},      // narrow no-break space
    {0x205F,  " "},      // medium mathematical space
    {0x3000,  " "},      // ideographic space
    // Dashes
    {0x2010,  "-"},      // hyphen
    {0x2011,  "-"},      // non-breaking hyphen
    {0x2012,  "-"},      // figure dash
    {0x2013,  "-"},      // en dash
    {0x2014,  "-"},      // em dash
    {0x2015,  "-"},      // horizontal bar
    {0x2212,  "-"},      // minus sign
    // Quotes
    {0x2018,  "'"},      // left single quotation mark
    {0x2019,  "'"},      // right single quotation mark, the apostrophe of phones
    {0x201A,  "'"},      // single low-9 quotation mark
    {0x201B,  "'"},      // single high-reversed-9 quotation mark
    {0x201C,  "\""},     // left double quotation mark
    {0x201D,  "\""},     // right double quotation mark
    {0x201E,  "\""},     // double low-9 quotation mark
    {0x201F,  "\""},     // double high-reversed-9 quotation mark
    {0x2032,  "'"},      // prime
    {0x2033,  "\""},     // double prime
    {0x2039,  "<"},      // single left-pointing angle quotation mark
    {0x203A,  ">"},      // single right-pointing angle quotation mark
    // Other punctuation and signs
    {0x2022,  "*"},      // bullet
    {0x2026,  "..."},    // horizontal ellipsis
    {0x20AC,  "EUR"},    // euro sign
    {0x2122,  "TM"},     // trade mark sign
};
// clang-format on
static_assert(sizeof plain_forms / sizeof plain_forms[0] == plain_form_count);

// Every form fits the caller's four bytes with room to spare and is plain ASCII.
constexpr bool forms_are_plain() {
    for (const PlainForm &row : plain_forms) {
        int length = 0;
        for (const char *c = row.form; *c; c++, length++)
            if (*c < ' ' || *c > '~') return false;
        if (length < 1 || length > 3) return false;
    }
    return true;
}
static_assert(forms_are_plain());

constexpr bool no_code_point_twice() {
    for (const PlainForm &row : plain_forms)
        for (const PlainForm &other : plain_forms)
            if (&row != &other && row.code_point == other.code_point) return false;
    return true;
}
static_assert(no_code_point_twice());

constexpr int dropped_range_count = 4;
struct DroppedRange {
    std::uint32_t first;
    std::uint32_t last;
};

// clang-format off
// Characters that are dropped. A letter pasted in decomposed form arrives as the plain
// letter and a combining mark after it (macOS does this with "José"): without its mark
// the letter is its own plain form. The others are invisible in the text they come with.
constexpr DroppedRange dropped_ranges[] = {
    //  first     last
    {0x0300,  0x036F},   // combining diacritical marks
    {0x200B,  0x200F},   // zero-width space, non-joiner and joiner, direction marks
    {0x2060,  0x2060},   // word joiner
    {0xFEFF,  0xFEFF},   // zero-width no-break space, the byte-order mark
};
// clang-format on
static_assert(sizeof dropped_ranges / sizeof dropped_ranges[0] == dropped_range_count);

inline constexpr std::uint32_t combining_first = 0x0300;
inline constexpr std::uint32_t combining_last  = 0x036F;

constexpr int composition_count = 31;
struct Composition {
    char base;
    std::uint32_t mark;
    std::uint32_t letter;
};

// clang-format off
// Every letter of code page 437 that Unicode takes apart into a letter and a mark, so
// that "José" pasted as e and a combining acute is stored as the José that was typed.
constexpr Composition compositions[] = {
    //  base  mark     letter
    {'a',  0x0300,  0x00E0}, // à
    {'e',  0x0300,  0x00E8}, // è
    {'i',  0x0300,  0x00EC}, // ì
    {'o',  0x0300,  0x00F2}, // ò
    {'u',  0x0300,  0x00F9}, // ù
    {'E',  0x0301,  0x00C9}, // É
    {'a',  0x0301,  0x00E1}, // á
    {'e',  0x0301,  0x00E9}, // é
    {'i',  0x0301,  0x00ED}, // í
    {'o',  0x0301,  0x00F3}, // ó
    {'u',  0x0301,  0x00FA}, // ú
    {'a',  0x0302,  0x00E2}, // â
    {'e',  0x0302,  0x00EA}, // ê
    {'i',  0x0302,  0x00EE}, // î
    {'o',  0x0302,  0x00F4}, // ô
    {'u',  0x0302,  0x00FB}, // û
    {'N',  0x0303,  0x00D1}, // Ñ
    {'n',  0x0303,  0x00F1}, // ñ
    {'A',  0x0308,  0x00C4}, // Ä
    {'O',  0x0308,  0x00D6}, // Ö
    {'U',  0x0308,  0x00DC}, // Ü
    {'a',  0x0308,  0x00E4}, // ä
    {'e',  0x0308,  0x00EB}, // ë
    {'i',  0x0308,  0x00EF}, // ï
    {'o',  0x0308,  0x00F6}, // ö
    {'u',  0x0308,  0x00FC}, // ü
    {'y',  0x0308,  0x00FF}, // ÿ
    {'A',  0x030A,  0x00C5}, // Å
    {'a',  0x030A,  0x00E5}, // å
    {'C',  0x0327,  0x00C7}, // Ç
    {'c',  0x0327,  0x00E7}, // ç
};
// clang-format on
static_assert(sizeof compositions / sizeof compositions[0] == composition_count);

constexpr bool letters_in_code_page() {
    for (const Composition &row : compositions)
        if (unicode_to_cp437(row.letter) < 0x80 || row.mark < combining_first ||
            row.mark > combining_last)
            return false;
    return true;
}
static_assert(letters_in_code_page());

} // namespace

int typed_char_to_cp437(std::uint32_t code_point, char (&out)[4]) {
    // The table first: it holds the no-break space, which the code page has as well.
    for (const PlainForm &row : plain_forms)
        if (row.code_point == code_point) {
            std::size_t length = std::strlen(row.form);
            std::memcpy(out, row.form, length);
            return static_cast<int>(length);
        }
    for (const DroppedRange &range : dropped_ranges)
        if (code_point >= range.first && code_point <= range.last) return 0;
    int byte = unicode_to_cp437(code_point);
    out[0]   = byte < 0 ? '?' : static_cast<char>(byte);
    return 1;
}

bool is_combining_mark(std::uint32_t code_point) {
    return code_point >= combining_first && code_point <= combining_last;
}

int composed_cp437(std::uint32_t base, std::uint32_t mark) {
    for (const Composition &row : compositions)
        if (static_cast<std::uint32_t>(row.base) == base && row.mark == mark)
            return unicode_to_cp437(row.letter);
    return -1;
}

bool stored_as_typed(std::uint32_t code_point, const char *form, int length) {
    if (length == 0) return !is_combining_mark(code_point);
    if (length == 1 && form[0] == ' ') return true;
    return length == 1 && unicode_to_cp437(code_point) == static_cast<unsigned char>(form[0]);
}
