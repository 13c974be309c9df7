// The e-mail request: the exact body and address for a known sheet, the encoding of
// the person's texts (checked against the C library's converter) and the cut of a body
// that outgrows its buffer.
#include "delivery/mailto.h"
#include "support.h"

#include "model/bank.h"
#include "model/settings.h"
#include "output/cp437.h"

#include <cstring>
#include <string>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

const std::string date_line = "Junio%2026%2C%202022%0A";

class MailtoTest : public FreshState {
  protected:
    char body[mail_body_size];
    char address[mail_address_size];

    void set_answer(int item, const std::string &text) {
        ASSERT_LE(text.size(), static_cast<std::size_t>(answer_length));
        std::strcpy(answer_sheet.demographic[item], text.c_str());
    }

    // The body's text for the first answer, the second one being empty.
    std::string first_answer_in_body() {
        compose_mail_body(body);
        std::string all = body;
        EXPECT_EQ(all.compare(0, date_line.size(), date_line), 0);
        std::size_t end = all.find("%0A%0A", date_line.size());
        EXPECT_NE(end, std::string::npos);
        return all.substr(date_line.size(), end - date_line.size());
    }
};

std::string repeated(const std::string &piece, int times) {
    std::string out;
    for (int k = 0; k < times; k++)
        out += piece;
    return out;
}

TEST_F(MailtoTest, BodyAndAddressOfAKnownSheet) {
    set_answer(0, "Ana");
    set_answer(1, "A&B 50% \"x\"");
    set_answer(26, "Perú"_cp437);
    for (AnswerPair &rating : answer_sheet.ratings)
        rating = {4, 5};
    for (int j = 0; j < aspiration_places; j++)
        answer_sheet.aspiration_picks[j] = {aspiration_count - j, j + 1};
    for (int j = 0; j < trait_places; j++)
        answer_sheet.trait_picks[j] = {trait_count - j, j + 1};

    std::string expected = date_line + "Ana%0A" + "A%26B%2050%25%20%22x%22%0A" +
                           repeated("%0A", 24) + "Per%C3%BA%0A" + repeated("45", 141) + "%0A" +
                           "%2014%201%2013%202%2012%203%2011%204%2010%205%209%206%208%207%207%208"
                           "%206%209%205%2010%204%2011%203%2012%202%2013" +
                           "%0A" + "%2028%201%2027%202%2026%203%2025%204%2024%205";
    EXPECT_TRUE(compose_mail_body(body));
    EXPECT_EQ(std::string(body), expected);

    EXPECT_TRUE(compose_mail_address(address, results_address, body));
    EXPECT_EQ(std::string(address),
              "mailto:" + std::string(results_address) +
                  "?subject=ORVA3%20results%20(%C2%A1Por%20favor%20env%C3%ADenos%20este%20"
                  "mensaje!)&body=" +
                  expected);
}

TEST_F(MailtoTest, EmptySheetGivesEmptyLinesAndZeros) {
    EXPECT_TRUE(compose_mail_body(body));
    EXPECT_EQ(std::string(body), date_line + repeated("%0A", 27) + repeated("00", 141) + "%0A" +
                                     repeated("%200%200", 13) + "%0A" + repeated("%200%200", 5));
}

struct EncodingCase {
    const char *typed; // code page 437
    const char *sent;
};

// clang-format off
const EncodingCase encoding_cases[] = {
    //  typed                     sent
    {"aZ09-._~",              "aZ09-._~"},
    {"#?+=",                  "%23%3F%2B%3D"},
    {"a b&c%d\"e",            "a%20b%26c%25d%22e"},
    {"'();:@/,!*$`",          "%27%28%29%3B%3A%40%2F%2C%21%2A%24%60"},
    {"\"; touch PWNED; \"",   "%22%3B%20touch%20PWNED%3B%20%22"},
    {"$(touch PWNED)",        "%24%28touch%20PWNED%29"},
    {"tab\there",             "tab%09here"},
    {"café"_cp437,            "caf%C3%A9"},
    {"─"_cp437,               "%E2%94%80"},
    {"¿Año?"_cp437,           "%C2%BFA%C3%B1o%3F"},
    {"π≥½"_cp437,             "%CF%80%E2%89%A5%C2%BD"},
};
// clang-format on

TEST_F(MailtoTest, TextsAreEncodedOutsideTheUnreservedSet) {
    for (const EncodingCase &c : encoding_cases) {
        set_answer(0, c.typed);
        EXPECT_EQ(first_answer_in_body(), c.sent) << "typed: " << c.typed;
    }
}

// Undoes the percent escapes of `text`.
std::string percent_decoded(const std::string &text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

#ifdef _WIN32
// The UTF-8 form of code page 437 text, as Windows converts it.
std::string iconv_utf8(const std::string &cp437) {
    wchar_t wide[4096];
    char out[4096];
    int wide_length =
        MultiByteToWideChar(437, 0, cp437.data(), static_cast<int>(cp437.size()), wide, 4096);
    int length = WideCharToMultiByte(CP_UTF8, 0, wide, wide_length, out, 4096, nullptr, nullptr);
    EXPECT_GT(length, 0);
    return std::string(out, static_cast<std::size_t>(length));
}
#else
// The UTF-8 form of code page 437 text, as the C library converts it.
std::string iconv_utf8(const std::string &cp437) {
    iconv_t converter = iconv_open("UTF-8", "CP437");
    if (converter == reinterpret_cast<iconv_t>(-1)) converter = iconv_open("UTF-8", "IBM437");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::string in = cp437;
    char out[4096];
    char *in_pointer     = in.data();
    char *out_pointer    = out;
    std::size_t in_left  = in.size();
    std::size_t out_left = sizeof out;
    EXPECT_NE(iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left),
              static_cast<std::size_t>(-1));
    iconv_close(converter);
    return std::string(out, sizeof out - out_left);
}
#endif

// Every byte 1..255 reaches the address as a URI character or a well-formed escape,
// and decodes to exactly the UTF-8 of what was typed: nothing is dropped or zeroed.
TEST_F(MailtoTest, EveryByteSurvivesAsValidUriText) {
    std::string every_byte;
    for (int byte = 1; byte <= 255; byte++)
        every_byte += static_cast<char>(byte);
    set_answer(0, every_byte);
    std::string sent = first_answer_in_body();
    EXPECT_EQ(percent_decoded(sent), iconv_utf8(every_byte));

    ASSERT_TRUE(compose_mail_address(address, results_address, body));
    const std::string allowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                "-._~!$'()*+,;:@/?&=%";
    const std::string hex     = "0123456789ABCDEF";
    std::string whole         = address;
    for (std::size_t i = 0; i < whole.size(); i++) {
        ASSERT_NE(allowed.find(whole[i]), std::string::npos) << "at " << i << ": " << whole[i];
        if (whole[i] == '%') {
            ASSERT_LT(i + 2, whole.size());
            EXPECT_NE(hex.find(whole[i + 1]), std::string::npos) << "at " << i;
            EXPECT_NE(hex.find(whole[i + 2]), std::string::npos) << "at " << i;
        }
    }
    // Only the subject's separator and the one before the body: no typed "&" or "?" cuts it.
    EXPECT_EQ(whole.find('?'), whole.rfind('?'));
    EXPECT_EQ(whole.find('&'), whole.rfind('&'));
}

struct CutCase {
    int padding;      // letters of the tenth answer before `tail`
    const char *tail; // code page 437
    int length;       // of the cut body
    const char *ending;
};

// Nine answers of 509 letters take the body to 4,631 characters, leaving 468 for the
// tenth answer and its line break.
// clang-format off
const CutCase cut_cases[] = {
    //  padding  tail          length  ending
    {468,     "",            5099,   "aaa"},
    {466,     "",            5097,   "aaa"},        // its line break would pass the bound
    {465,     "#",           5099,   "a%23"},       // the escape fills the bound exactly
    {466,     "#",           5097,   "aaa"},        // no part of an escape is kept
    {467,     "#",           5098,   "aaa"},
    {462,     "é"_cp437,     5099,   "a%C3%A9"},    // both escapes of one letter fit
    {463,     "é"_cp437,     5094,   "aaa"},        // neither escape of the letter is kept
    {459,     "─"_cp437,     5099,   "a%E2%94%80"},
    {460,     "─"_cp437,     5091,   "aaa"},
};
// clang-format on

TEST_F(MailtoTest, LongBodyIsCutBetweenCharacters) {
    for (const CutCase &c : cut_cases) {
        clear_answer_sheet();
        for (int item = 0; item < 9; item++)
            set_answer(item, std::string(answer_length, 'a'));
        set_answer(9, std::string(c.padding, 'a') + std::string(c.tail));
        EXPECT_FALSE(compose_mail_body(body)) << c.padding << " " << c.tail;
        std::string sent = body;
        EXPECT_EQ(sent.size(), static_cast<std::size_t>(c.length)) << c.padding << " " << c.tail;
        EXPECT_EQ(sent.substr(sent.size() - std::strlen(c.ending)), c.ending)
            << c.padding << " " << c.tail;
        EXPECT_TRUE(compose_mail_address(address, results_address, body));
    }
}

TEST_F(MailtoTest, BodyOfExactlyTheBoundIsWhole) {
    for (AnswerPair &rating : answer_sheet.ratings)
        rating = {7, 7};
    compose_mail_body(body);
    int room = mail_body_size - 1 - static_cast<int>(std::strlen(body));
    for (int item = 0; room > 0; item++) {
        int letters = room < answer_length ? room : answer_length;
        set_answer(item, std::string(letters, 'a'));
        room -= letters;
    }
    EXPECT_TRUE(compose_mail_body(body));
    EXPECT_EQ(std::strlen(body), static_cast<std::size_t>(mail_body_size - 1));
    std::string whole = body;

    // A two-digit last pick passes the bound by one: the number goes whole, the rest stays.
    answer_sheet.trait_picks[trait_places - 1].past = 10;
    EXPECT_FALSE(compose_mail_body(body));
    EXPECT_EQ(std::string(body), whole.substr(0, whole.size() - 1));
}

TEST_F(MailtoTest, OverlongRecipientIsBoundedByTheBuffer) {
    for (auto &answer : answer_sheet.demographic)
        std::memset(answer, 'a', answer_length);
    EXPECT_FALSE(compose_mail_body(body));
    std::string recipient(600, 'r');
    EXPECT_FALSE(compose_mail_address(address, recipient.c_str(), body));
    EXPECT_EQ(std::strlen(address), static_cast<std::size_t>(mail_address_size - 1));
    EXPECT_EQ(std::string(address).rfind("mailto:" + recipient, 0), 0u);
}

} // namespace
