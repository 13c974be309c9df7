// The e-mail request: the exact body and address for a known sheet, the encoding of
// the person's texts (checked against the C library's converter) and the shortening
// of long answers when the body would outgrow its buffer.
#include "delivery/mailto.h"
#include "support.h"

#include "model/bank.h"
#include "model/settings.h"
#include "text/cp437.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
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

#ifdef _WIN32
// The UTF-8 form of code page 437 text, as Windows converts it.
std::string iconv_utf8(const std::string &cp437) {
    if (cp437.empty()) return "";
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

// The encoded form of each character of a code page 437 text, for the checks below:
// each character is one UTF-8 sequence, whose bytes outside the unreserved set are
// escaped.
std::vector<std::string> char_forms(const std::string &cp437) {
    std::vector<std::string> forms;
    for (char byte : iconv_utf8(cp437)) {
        unsigned char b = static_cast<unsigned char>(byte);
        if ((b & 0xC0) != 0x80) forms.emplace_back();
        if (std::isalnum(b) || std::strchr("-._~", b)) {
            forms.back() += byte;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", b);
            forms.back() += escape;
        }
    }
    return forms;
}

// The first characters of a text whose forms take at most `limit` characters.
std::string held_to(const std::vector<std::string> &forms, std::size_t limit) {
    std::string out;
    for (const std::string &form : forms) {
        if (out.size() + form.size() > limit) break;
        out += form;
    }
    return out;
}

std::vector<std::string> body_lines(const std::string &body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = body.find("%0A", start)) != std::string::npos; start = at + 3)
        lines.push_back(body.substr(start, at - start));
    lines.push_back(body.substr(start));
    return lines;
}

// Sets ratings and picks with every digit varied, two-digit picks included.
void set_varied_numbers() {
    for (int i = 0; i < statement_count; i++)
        answer_sheet.ratings[i] = {i % 7 + 1, i * 3 % 7 + 1};
    for (int j = 0; j < aspiration_places; j++)
        answer_sheet.aspiration_picks[j] = {aspiration_count - j, j + 1};
    for (int j = 0; j < trait_places; j++)
        answer_sheet.trait_picks[j] = {trait_count - j, j + 10};
}

// Ends each answer that was shortened: "…" in UTF-8, percent-encoded.
const std::string cut_mark = "%E2%80%A6";

// The sizes of what the body carries of one answer at each limit of the answers: the
// whole answer when its forms fit in the limit, else its first characters that leave
// room for the cut mark, without the spaces that would end them, and the mark.
struct AnswerForms {
    std::vector<std::string> forms;
    std::vector<std::size_t> ends;    // ends[k]: the length of the first k forms
    std::vector<std::size_t> trimmed; // trimmed[k]: that without the spaces ending it

    explicit AnswerForms(const char *cp437) : forms(char_forms(cp437)), ends{0}, trimmed{0} {
        for (const std::string &form : forms) {
            ends.push_back(ends.back() + form.size());
            trimmed.push_back(form == "%20" ? trimmed.back() : ends.back());
        }
    }
    std::size_t whole() const { return ends.back(); }
    // The most first characters whose forms take at most `limit`.
    std::size_t characters_within(std::size_t limit) const {
        return static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), limit) -
                                        ends.begin()) -
               1;
    }
    std::size_t size_at(std::size_t limit) const {
        if (whole() <= limit) return whole();
        return trimmed[characters_within(limit - cut_mark.size())] + cut_mark.size();
    }
    std::string sent_at(std::size_t limit) const {
        if (whole() <= limit) return held_to(forms, SIZE_MAX);
        std::size_t kept = trimmed[characters_within(limit - cut_mark.size())];
        return held_to(forms, SIZE_MAX).substr(0, kept) + cut_mark;
    }
};

// Checks a body composed from the sheet: the date, every rating and every pick whole
// and in place, 27 answer lines, and each answer either whole or cut between two
// characters and marked, all to one common limit, the longest that lets the body fit.
// Returns how many answers were cut.
int check_body(const std::string &body, bool reported_whole,
               std::size_t bound = mail_body_size - 1) {
    EXPECT_LE(body.size(), bound);
    std::vector<std::string> lines = body_lines(body);
    EXPECT_EQ(lines.size(), 31u);
    if (lines.size() != 31u) return 0;
    EXPECT_EQ(lines[0] + "%0A", date_line);
    std::string ratings, aspirations, traits;
    for (const AnswerPair &r : answer_sheet.ratings)
        ratings += std::to_string(r.current) + std::to_string(r.past);
    for (const AnswerPair &p : answer_sheet.aspiration_picks)
        aspirations += "%20" + std::to_string(p.current) + "%20" + std::to_string(p.past);
    for (const AnswerPair &p : answer_sheet.trait_picks)
        traits += "%20" + std::to_string(p.current) + "%20" + std::to_string(p.past);
    EXPECT_EQ(lines[28], ratings);
    EXPECT_EQ(lines[29], aspirations);
    EXPECT_EQ(lines[30], traits);

    std::vector<AnswerForms> answers;
    int cut = 0;
    for (int i = 0; i < demographic_count; i++) {
        answers.emplace_back(answer_sheet.demographic[i]);
        const std::string &sent = lines[1 + i];
        if (sent.size() == answers[i].whole()) continue;
        cut++;
        EXPECT_EQ(sent.rfind(cut_mark), sent.size() - cut_mark.size()) << "answer " << i + 1;
        EXPECT_NE(sent.rfind("%20" + cut_mark), sent.size() - 3 - cut_mark.size())
            << "answer " << i + 1 << " ends with a space before the mark";
    }
    EXPECT_EQ(reported_whole, cut == 0);
    if (cut == 0) return 0;
    // One limit for all: the longest at which every answer takes what it took.
    std::size_t limit = 0;
    for (std::size_t candidate = cut_mark.size(); candidate <= bound; candidate++) {
        bool same = true;
        for (int i = 0; i < demographic_count && same; i++)
            same = answers[i].size_at(candidate) == lines[1 + i].size();
        if (same) limit = candidate;
    }
    EXPECT_GT(limit, 0u) << "no common limit gives these answers";
    for (int i = 0; i < demographic_count; i++)
        EXPECT_EQ(lines[1 + i], answers[i].sent_at(limit)) << "answer " << i + 1;
    // The next limit would not have fitted.
    std::size_t grown = body.size();
    for (int i = 0; i < demographic_count; i++)
        grown += answers[i].size_at(limit + 1) - lines[1 + i].size();
    EXPECT_GT(grown, bound) << "the answers could have kept more";
    return cut;
}

// The message's own text, for the mail program that takes a whole message: the lines of
// the address's body, decoded and ended by CR LF, never shortened.
TEST_F(MailtoTest, TheWholeTextHasTheBodysLinesUncut) {
    set_varied_numbers();
    set_answer(0, "Ana & \"María\" 50%"_cp437);
    for (int item = 1; item < demographic_count; item++)
        set_answer(item, std::string(answer_length, item % 2 ? '\xA4' : 'x'));
    static char text[mail_text_size];
    char subject[mail_subject_size];
    compose_mail_text(text, subject);
    EXPECT_STREQ(subject, "ORVA3 results (¡Por favor envíenos este mensaje!)");
    std::string expected = "Junio 26, 2022";
    for (const char *answer : answer_sheet.demographic)
        expected += "\r\n" + iconv_utf8(answer);
    ASSERT_FALSE(compose_mail_body(body)); // the numbers as the address has them
    std::vector<std::string> lines = body_lines(body);
    expected += "\r\n" + lines[28] + "\r\n" + percent_decoded(lines[29]) + "\r\n" +
                percent_decoded(lines[30]);
    EXPECT_EQ(std::string(text), expected);
}

std::string repeated_to(const std::string &pieces, std::size_t characters) {
    std::string out;
    while (out.size() < characters)
        out += pieces;
    return out.substr(0, characters);
}

struct LongSheet {
    const char *name;
    std::vector<std::string> answers; // code page 437; the rest stay empty
};

// A few accented letters, a box line (three UTF-8 bytes), spaces and signs that are
// escaped: forms of 1, 3, 6 and 9 characters.
const std::string accented = "Ñandú ─ pingüino, éxito & 50% "_cp437;

const LongSheet long_sheets[] = {
    {"27 long accented answers",
     std::vector<std::string>(27,                                      repeated_to(accented, answer_length))},
    {"27 ordinary answers of 110 characters",
     std::vector<std::string>(
         27,                                               repeated_to("Trabajo en educación y música; a veces viajo al pueblo de mis "
                         "abuelos. "_cp437, 110))},
    {"long answers among short ones",
     {"Ana", repeated_to(accented, 509), "Lima, Perú"_cp437, std::string(509, 'a'),
      repeated_to(accented, 300), std::string(509, 'b'), std::string(509, 'c'),
      std::string(509, 'd'), std::string(509, 'e'), "Sí"_cp437, std::string(509, 'f')}               },
    {"27 answers of words and runs of spaces, cut after spaces too",
     std::vector<std::string>(27,                                repeated_to("a  bc   d ", answer_length))},
    {"one answer of box lines",                          {std::string(509, '\xC4'), std::string(200, 'x')}},
    {"nine long answers, the tenth just over",
     {std::string(509, 'a'), std::string(509, 'a'), std::string(509, 'a'), std::string(509, 'a'),
      std::string(509, 'a'), std::string(509, 'a'), std::string(509, 'a'), std::string(509, 'a'),
      std::string(509, 'a'), std::string(466, 'a')}},
};

// Within the body's buffer, and where the opener takes addresses of at most 2,000
// characters (Windows) within that too: a limit beyond the buffer leaves the buffer's.
TEST_F(MailtoTest, LongAnswersAreShortenedAndTheNumbersGoWhole) {
    EXPECT_EQ(mail_body_limit(results_address, 128 * 1024 - 1), mail_body_size - 1);
    for (int address_limit : {mail_address_size - 1, 2000}) {
        int limit = mail_body_limit(results_address, address_limit);
        for (const LongSheet &sheet : long_sheets) {
            SCOPED_TRACE(std::string(sheet.name) + ", address limit " +
                         std::to_string(address_limit));
            clear_answer_sheet();
            set_varied_numbers();
            for (std::size_t i = 0; i < sheet.answers.size(); i++)
                set_answer(static_cast<int>(i), sheet.answers[i]);
            bool whole = compose_mail_body(body, limit);
            EXPECT_GT(check_body(body, whole, static_cast<std::size_t>(limit)), 0);
            ASSERT_TRUE(compose_mail_address(address, results_address, body));
            EXPECT_LE(std::strlen(address), static_cast<std::size_t>(address_limit));
        }
    }
}

TEST_F(MailtoTest, AllAnswersCutToTheSameLengthAndShortOnesKept) {
    set_varied_numbers();
    set_answer(10, "Lima");
    ASSERT_TRUE(compose_mail_body(body));
    int room = mail_body_size - 1 - static_cast<int>(std::strlen(body));
    // Eight answers of 509 letters and a ninth that takes the body two over its bound.
    int ninth = room - 8 * answer_length + 2;
    ASSERT_TRUE(ninth > 0 && ninth < answer_length - 1) << ninth;
    for (int item = 0; item < 8; item++)
        set_answer(item, std::string(answer_length, 'a'));
    set_answer(8, std::string(ninth, 'b'));
    EXPECT_FALSE(compose_mail_body(body));
    std::vector<std::string> lines = body_lines(body);
    ASSERT_EQ(lines.size(), 31u);
    // One character less for each of the eight is the least that fits: nine letters less
    // and the mark.
    for (int item = 0; item < 8; item++)
        EXPECT_EQ(lines[1 + item], std::string(answer_length - 10, 'a') + cut_mark) << item;
    EXPECT_EQ(lines[9], std::string(ninth, 'b'));
    EXPECT_EQ(lines[11], "Lima");
    EXPECT_EQ(std::strlen(body), static_cast<std::size_t>(mail_body_size - 1 - 6));
}

// However long the numbers, empty answers leave them room: shortening the answers
// always makes the body fit.
TEST_F(MailtoTest, EmptyAnswersAlwaysFitWithTheLongestNumbers) {
    for (AnswerPair &rating : answer_sheet.ratings)
        rating = {7, 7};
    for (int j = 0; j < aspiration_places; j++)
        answer_sheet.aspiration_picks[j] = {10 + j % 5, 14 - j % 5};
    for (int j = 0; j < trait_places; j++)
        answer_sheet.trait_picks[j] = {28 - j, 20 + j};
    EXPECT_TRUE(compose_mail_body(body));
    EXPECT_LT(std::strlen(body), static_cast<std::size_t>(mail_body_size - 1) / 2);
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
    EXPECT_EQ(check_body(body, true), 0);

    // A two-digit last pick passes the bound by one: the pick goes whole, and the
    // longest answers give up a letter each.
    answer_sheet.trait_picks[trait_places - 1].past = 10;
    EXPECT_FALSE(compose_mail_body(body));
    EXPECT_GT(check_body(body, false), 0);
    EXPECT_EQ(std::string(body).substr(std::strlen(body) - 5), "%2010");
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
