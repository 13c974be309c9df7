// Fixed properties of the question bank and of the interview's and report's own
// texts: rays and flags, counts, lengths, the markup each text may carry, the
// kinds of the sample answers and the words that no built-in text may use.
#include "model/bank.h"
#include "model/chart_texts.h"
#include "model/report_texts.h"
#include "model/settings.h"
#include "model/sheet.h"
#include "model/texts.h"
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

int count_of(const std::string &text, const char *piece) {
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        n++;
    return n;
}

// The number of "<i>" ... "</i>" pairs in `text`, each opened before it is closed, or
// -1 when a tag is out of order or the text holds any other tag.
int italic_pairs_in_order(const std::string &text) {
    int tags = 0;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const char *expected = tags % 2 == 0 ? "<i>" : "</i>";
        if (text.compare(at, std::strlen(expected), expected) != 0) return -1;
        tags++;
    }
    return tags % 2 == 0 ? tags / 2 : -1;
}

TEST(QuestionBank, StatementCountsPerRayAndFlag) {
    // ray: type A, type B, general, all; then the same leaving out skipped statements
    const int expected[ray_count][8] = {
        {7, 7, 10, 22, 7, 7, 9, 21},
        {7, 5, 6,  18, 7, 5, 6, 18},
        {7, 7, 7,  21, 7, 7, 7, 21},
        {8, 7, 8,  22, 7, 7, 7, 21},
        {7, 7, 6,  19, 7, 7, 6, 19},
        {7, 6, 7,  19, 7, 6, 7, 19},
        {8, 7, 5,  20, 8, 7, 5, 20},
    };
    int counted[ray_count][8] = {};
    for (const Statement &s : statements) {
        ASSERT_TRUE(s.ray >= 1 && s.ray <= ray_count);
        int *row = counted[s.ray - 1];
        for (int scored = 0; scored <= 1; scored++) {
            if (scored && s.skipped) continue;
            int *c = row + 4 * scored;
            c[0] += (s.flags & TYPE_A) != 0;
            c[1] += (s.flags & TYPE_B) != 0;
            c[2] += (s.flags & GENERAL) != 0;
            c[3]++;
        }
    }
    for (int r = 0; r < ray_count; r++)
        for (int k = 0; k < 8; k++)
            EXPECT_EQ(counted[r][k], expected[r][k]) << "ray " << r + 1 << " column " << k;
}

TEST(QuestionBank, EveryStatementHasItsRayTypeAndMarks) {
    // ray, then a (type A), b (type B), g (general), r (reversed), s (skipped)
    // clang-format off
    const char *const codes[statement_count] = {
        "3a",   "6bg",  "6b",   "4b",   "6a",   "4a",   "7g",   "1a",   "1b",   "2g",
        "1a",   "3a",   "1a",   "7b",   "5g",   "1g",   "4b",   "4b",   "2b",   "1g",
        "4b",   "4b",   "5g",   "2b",   "4a",   "6a",   "1b",   "5a",   "7a",   "2g",
        "5a",   "1bg",  "5b",   "5b",   "1b",   "2g",   "2a",   "7a",   "3a",   "1b",
        "5b",   "6g",   "6a",   "3g",   "1g",   "3a",   "4a",   "7b",   "3g",   "7a",
        "3g",   "7a",   "4g",   "1a",   "3b",   "5g",   "1g",   "5g",   "1a",   "4g",
        "5g",   "1a",   "2g",   "6a",   "7b",   "2a",   "2a",   "1g",   "5ag",  "5a",
        "6b",   "6g",   "7g",   "6b",   "3b",   "5b",   "6a",   "4a",   "4b",   "3b",
        "3b",   "3b",   "4g",   "1b",   "3b",   "5a",   "2g",   "4g",   "7a",   "5b",
        "3g",   "6g",   "6g",   "2b",   "7g",   "3g",   "1gs",  "4ags", "5b",   "6g",
        "7a",   "2b",   "6a",   "3b",   "6b",   "2a",   "1bg",  "3g",   "7gr",  "4a",
        "5a",   "4a",   "2a",   "2g",   "7g",   "2b",   "5a",   "3g",   "7a",   "7b",
        "1a",   "6b",   "3a",   "4a",   "3a",   "1g",   "2a",   "7b",   "7b",   "1g",
        "4b",   "4g",   "7a",   "3a",   "4g",   "4g",   "5b",   "2a",   "6g",   "6a",
        "7b",
    };
    // clang-format on
    for (int i = 0; i < statement_count; i++) {
        const Statement &s = statements[i];
        std::string code   = std::to_string(s.ray);
        if (s.flags & TYPE_A) code += 'a';
        if (s.flags & TYPE_B) code += 'b';
        if (s.flags & GENERAL) code += 'g';
        if (s.reversed) code += 'r';
        if (s.skipped) code += 's';
        EXPECT_EQ(code, codes[i]) << "statement " << i + 1;
        EXPECT_EQ(s.flags & ~(GENERAL | TYPE_A | TYPE_B), 0) << i + 1;
        EXPECT_TRUE(s.reversed == 0 || s.reversed == 1) << i + 1;
        EXPECT_TRUE(s.skipped == 0 || s.skipped == 1) << i + 1;
    }
    EXPECT_STREQ(statement_type_letter(statements[0]), "a");
    EXPECT_STREQ(statement_type_letter(statements[1]), "b");
    EXPECT_STREQ(statement_type_letter(statements[6]), "");
}

TEST(QuestionBank, StatementTextsCarryTheirMarkupAndNoMarkers) {
    const int italic_pairs[][2] = {
        {10,  1},
        {12,  2},
        {16,  1},
        {19,  1},
        {48,  2},
        {57,  1},
        {88,  2},
        {118, 1}
    };
    std::set<std::string> seen;
    int quoted = 0;
    for (int i = 0; i < statement_count; i++) {
        std::string text = statements[i].text;
        int pairs        = 0;
        for (const auto &p : italic_pairs)
            if (p[0] == i + 1) pairs = p[1];
        EXPECT_EQ(italic_pairs_in_order(text), pairs) << i + 1;
        EXPECT_EQ(text.find_first_of("~`\n"), std::string::npos) << i + 1;
        EXPECT_LE(text.size(), 399u) << i + 1;
        EXPECT_FALSE(text.empty()) << i + 1;
        EXPECT_TRUE(seen.insert(text).second) << "statement " << i + 1 << " repeats another";
        quoted += text.find('"') != std::string::npos;
    }
    EXPECT_GE(quoted, 10);
}

TEST(QuestionBank, RankingRaysAndTexts) {
    for (int i = 0; i < aspiration_count; i++)
        EXPECT_EQ(aspirations[i].ray, i % 7 + 1) << i + 1;
    const int trait_rays[trait_count] = {7, 6, 5, 4, 7, 6, 7, 5, 3, 2, 1, 1, 2, 3,
                                         4, 5, 6, 7, 4, 6, 3, 3, 2, 1, 1, 2, 5, 4};
    for (int i = 0; i < trait_count; i++)
        EXPECT_EQ(traits[i].ray, trait_rays[i]) << i + 1;

    std::set<std::string> seen;
    auto check = [&seen](const char *text) {
        EXPECT_GT(std::strlen(text), 0u);
        EXPECT_EQ(std::strpbrk(text, "~`<\n"), nullptr) << text;
        EXPECT_TRUE(seen.insert(text).second) << "repeated: " << text;
    };
    for (const Aspiration &a : aspirations)
        check(a.text);
    for (const Trait &t : traits)
        check(t.text);
}

// The text after "Desde " and a four-digit year, or nullptr when it does not start so.
const char *after_year(const char *answer) {
    if (std::strncmp(answer, "Desde ", 6) != 0) return nullptr;
    for (int k = 6; k < 10; k++)
        if (!std::isdigit(static_cast<unsigned char>(answer[k]))) return nullptr;
    return answer + 10;
}

bool ends_with(const std::string &text, const std::string &end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(QuestionBank, SampleAnswersFitTheirItems) {
    for (const DemographicItem &d : demographic_items) {
        EXPECT_GT(std::strlen(d.sample_answer), 0u) << d.label;
        EXPECT_LE(std::strlen(d.sample_answer), static_cast<size_t>(answer_length));
        EXPECT_EQ(std::strpbrk(d.sample_answer, "~`<\n"), nullptr) << d.label;
    }
    EXPECT_TRUE(ends_with(demographic_items[1].sample_answer, ", País"_cp437));
    EXPECT_TRUE(ends_with(demographic_items[2].sample_answer, ", País"_cp437));
    EXPECT_NE(std::strchr(demographic_items[3].sample_answer, ':'), nullptr) << "a time of day";

    // item (1-based), whether a book title follows the year
    const struct {
        int item;
        bool book;
    } years[] = {
        {11, false},
        {12, true },
        {13, true },
        {14, false},
        {15, true },
    };
    for (const auto &y : years) {
        const char *rest = after_year(demographic_items[y.item - 1].sample_answer);
        ASSERT_NE(rest, nullptr) << y.item;
        EXPECT_EQ(std::strlen(rest) > 2, y.book) << y.item;
    }

    const char *ray_estimates[] = {"1", "2", "4", "5", "6", "7"};
    std::set<std::string> confidences;
    for (int k = 0; k < 6; k++) {
        EXPECT_STREQ(demographic_items[15 + 2 * k].sample_answer, ray_estimates[k]);
        const char *confidence = demographic_items[16 + 2 * k].sample_answer;
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(confidence[0]))) << confidence;
        confidences.insert(confidence);
    }
    EXPECT_EQ(confidences.size(), 6u) << "each estimate has its own degree of confidence";
}

// The first quoted title in `text`, or "" when there is none.
std::string quoted_title(const std::string &text) {
    const size_t open = text.find('"');
    if (open == std::string::npos) return "";
    const size_t close = text.find('"', open + 1);
    return close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
}

// The report sends the reader to a work of Valdrane's; the sample respondent, who has
// studied the rays since reading it, names the same work, and every book she names is
// Valdrane's.
TEST(QuestionBank, SampleBooksAgreeWithTheReportsReading) {
    const std::string reading = quoted_title(ray_types_list_intro);
    ASSERT_FALSE(reading.empty());
    EXPECT_NE(std::string(ray_types_list_intro).find("Valdrane"), std::string::npos);
    EXPECT_EQ(quoted_title(demographic_items[12].sample_answer), reading);
    for (int item : {12, 13, 15}) {
        const std::string answer = demographic_items[item - 1].sample_answer;
        EXPECT_FALSE(quoted_title(answer).empty()) << item;
        EXPECT_TRUE(ends_with(answer, ", de Valdrane")) << item;
    }
}

TEST(QuestionBank, PartSizesScaleAndColours) {
    const int sizes[] = {27, 141, 13, 5};
    for (int part = 1; part <= part_count; part++)
        EXPECT_EQ(part_size(part), sizes[part - 1]);
    EXPECT_STREQ(answer_scale[0].abbreviation, "SR");
    EXPECT_STREQ(answer_scale[3].label, "Más Verdadero que Falso"_cp437);
    EXPECT_STREQ(answer_scale[7].label, "Definitivamente Falso");
    EXPECT_STREQ(colour_names[4], "#c0c000");
    EXPECT_STREQ(colour_names[9], "Yellow");
    EXPECT_STREQ(demographic_items[1].prompt,
                 "ubicación actual (ciudad, estado/provincia, país)"_cp437);
}

TEST(AnswerSheet, ClearingEmptiesEveryAnswer) {
    std::memset(&answer_sheet, 0x7F, sizeof answer_sheet);
    clear_answer_sheet();
    for (const auto &answer : answer_sheet.demographic)
        EXPECT_EQ(answer[0], '\0');
    for (const AnswerPair &r : answer_sheet.ratings)
        EXPECT_TRUE(r.current == 0 && r.past == 0);
    for (const AnswerPair &p : answer_sheet.aspiration_picks)
        EXPECT_TRUE(p.current == 0 && p.past == 0);
    for (const AnswerPair &p : answer_sheet.trait_picks)
        EXPECT_TRUE(p.current == 0 && p.past == 0);
}

TEST(ReportTexts, HeadingsWithCapitalAccentsAreLatin1) {
    EXPECT_STREQ(demographics_heading, "INFORMACIÓN DEMOGRÁFICA"_latin1);
    EXPECT_STREQ(ray_lines_heading, "LÍNEAS DE RAYO"_latin1);
    EXPECT_STREQ(aspirations_heading, "ASPIRACIONES MÁS ELEVADAS"_latin1);
}

// A paragraph that the writer lays out: some text, no line break of its own, and every
// bold or italic switch that it opens closed again.
void expect_one_paragraph(const char *text, const char *name) {
    std::string s = text;
    EXPECT_FALSE(s.empty()) << name;
    EXPECT_EQ(s.find('\n'), std::string::npos) << name;
    EXPECT_EQ(count_of(s, "~") % 2, 0) << name;
    EXPECT_EQ(count_of(s, "`") % 2, 0) << name;
}

TEST(ReportTexts, ParagraphsAreSingleAndBalanced) {
    const struct {
        const char *name;
        const char *text;
    } paragraphs[] = {
        {"authors",           authors_notice               },
        {"introduction 1",    introduction_paragraphs[0]   },
        {"introduction 2",    introduction_paragraphs[1]   },
        {"aspirations",       aspirations_explanation      },
        {"traits",            traits_explanation           },
        {"patterns 1",        patterns_explanations[0]     },
        {"patterns 2",        patterns_explanations[1]     },
        {"statement answers", statement_answers_explanation},
        {"thanks, before",    thanks_before_address        },
        {"thanks, after",     thanks_after_address         },
    };
    for (const auto &p : paragraphs) {
        expect_one_paragraph(p.text, p.name);
        // Built-in text reaches the HTML report unescaped, and some of it is formatted.
        EXPECT_EQ(std::strpbrk(p.text, "<>%"), nullptr) << p.name;
    }
    EXPECT_LE(std::strlen(authors_notice), 79u) << "written as one line, unwrapped";
    // The report composes the thanks around the address, twice in HTML (link target and
    // text), in a buffer of 1024 bytes; 40 leaves room for the link tags.
    EXPECT_LT(std::strlen(thanks_before_address) + std::strlen(thanks_after_address) +
                  2 * std::strlen(results_address) + 40,
              1024u);
}

TEST(InterviewTexts, CreditsAreTwoLinesEachAndParagraphsAreSingle) {
    // printf takes the program date, then the results address.
    EXPECT_EQ(count_of(date_notice_format, "%"), 2);
    EXPECT_EQ(count_of(date_notice_format, "%s"), 2);
    EXPECT_EQ(count_of(credit_notice, "%"), 0);
    char dates[256];
    std::snprintf(dates, sizeof dates, date_notice_format, program_date, results_address);
    for (const std::string &notice : {std::string(credit_notice), std::string(dates)}) {
        EXPECT_EQ(count_of(notice, "\n"), 2) << notice;
        EXPECT_TRUE(ends_with(notice, "\n")) << notice;
        std::istringstream lines(notice);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 79u) << line;
    }

    expect_one_paragraph(instructions_text, "instructions");
    expect_one_paragraph(aspirations_intro_text, "aspirations introduction");
    expect_one_paragraph(traits_intro_text, "traits introduction");
}

// The words of `text` in lower case, each with a blank before and after it, so that a
// word or a phrase is found whole by searching for it between blanks, and a stem by
// searching for it after a blank. Letters are ASCII letters and the accented letters of
// code page 437; everything else separates words.
std::string blank_separated_words(const char *text) {
    std::string words = " ";
    for (const char *c = text; *c; c++) {
        const unsigned char ch = *c;
        const bool letter      = std::isalpha(ch) || (ch >= 0x80 && ch <= 0xA5);
        if (letter)
            words += static_cast<char>(std::tolower(ch));
        else if (words.back() != ' ')
            words += ' ';
    }
    if (words.back() != ' ') words += ' ';
    return words;
}

// Every text that the program shows or writes of its own.
std::vector<const char *> built_in_texts() {
    std::vector<const char *> texts = {
        credit_notice,           date_notice_format,   instructions_text,
        aspirations_intro_text,  traits_intro_text,    authors_notice,
        aspirations_explanation, traits_explanation,   statement_answers_explanation,
        thanks_before_address,   thanks_after_address, ray_types_list_intro,
        ray_lines_paragraph};
    for (const char *t : introduction_paragraphs)
        texts.push_back(t);
    for (const char *t : patterns_explanations)
        texts.push_back(t);
    for (const char *t : ray_types_paragraphs)
        texts.push_back(t);
    for (const char *t : ray_lines_drawing)
        texts.push_back(t);
    for (const char *t : rays_view_paragraphs)
        texts.push_back(t);
    for (const RayTypeItem &item : ray_type_items)
        texts.push_back(item.text);
    for (const Statement &s : statements)
        texts.push_back(s.text);
    for (const Aspiration &a : aspirations)
        texts.push_back(a.text);
    for (const Trait &t : traits)
        texts.push_back(t.text);
    for (const DemographicItem &d : demographic_items) {
        texts.push_back(d.prompt);
        texts.push_back(d.label);
        texts.push_back(d.sample_answer);
    }
    return texts;
}

// Whether `word` (lower case) is an infinitive, alone or with its pronouns attached
// ("preocuparse", "dejarlo").
bool is_infinitive(std::string word) {
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const char *pronoun : {"se", "lo", "la", "le", "los", "las", "les"})
            if (word.size() > std::strlen(pronoun) + 2 && ends_with(word, pronoun)) {
                word.resize(word.size() - std::strlen(pronoun));
                stripped = true;
                break;
            }
        if (ends_with(word, "ar") || ends_with(word, "er") || ends_with(word, "ir") ||
            ends_with(word, "ír"_cp437))
            return true;
    }
    return false;
}

// Every trait reads "Nombre: explicación.", with a short name of its own and an
// explanation that says what the person does, starting with an infinitive ("Temor:
// preocuparse ..."), not a synonym of the name ("Temor: miedo ...") nor the name again.
TEST(QuestionBank, TraitsGiveANameThenWhatThePersonDoes) {
    std::set<std::string> names;
    for (const Trait &t : traits) {
        const std::string text = t.text;
        const size_t colon     = text.find(": ");
        ASSERT_NE(colon, std::string::npos) << text;
        const std::string name = text.substr(0, colon);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << text;
        EXPECT_LE(count_of(name, " "), 3) << text;
        EXPECT_EQ(name.find_first_of(".:"), std::string::npos) << text;
        const unsigned char first = text[colon + 2];
        EXPECT_FALSE(std::isupper(first) || std::isdigit(first)) << text;
        EXPECT_EQ(text.back(), '.') << text;
        EXPECT_EQ(count_of(text, ": "), 1) << text;
        EXPECT_TRUE(names.insert(name).second) << "repeated name: " << name;

        const std::string explanation = blank_separated_words(text.c_str() + colon + 2);
        const std::string verb        = explanation.substr(1, explanation.find(' ', 1) - 1);
        EXPECT_TRUE(is_infinitive(verb)) << text;
        const std::string name_words = blank_separated_words(name.c_str());
        const std::string stem = name_words.substr(0, std::min<size_t>(6, name_words.find(' ', 1)));
        EXPECT_EQ(explanation.find(stem), std::string::npos) << text;
    }
}

struct Unwanted {
    const char *words; // lower case; a trailing blank asks for the whole word or phrase
    const char *instead;
};

// The interface speaks neutral, Latin American Spanish and plain words: none of
// Spain's own forms, and no anglicisms.
TEST(BuiltInTexts, UseOneSpanishAndPlainWords) {
    // clang-format off
    const Unwanted unwanted[] = {
        {"coste ",           "costo"},
        {"costes ",          "costos"},
        {"enfad",            "enojo, enojarse"},
        {"estrope",          "se descompone"},
        {"monto una ",       "hago una escena"},
        {"montar una ",      "hacer una escena"},
        {"se me da bien ",   "tengo facilidad para"},
        {"deprisa ",         "rápido"},
        {"desmont",          "desarmar"},
        {"ordenador",        "computadora"},
        {"test ",            "prueba, cuestionario"},
        {"tests ",           "pruebas"},
        {"elevaciones ",     "barras"},
        {"puntúa "_cp437,    "mide"},
        {"puntuaci",         "resultado"},
    };
    // clang-format on
    for (const char *text : built_in_texts()) {
        const std::string words = blank_separated_words(text);
        for (const Unwanted &u : unwanted)
            EXPECT_EQ(words.find(std::string(" ") + u.words), std::string::npos)
                << "\"" << u.words << "\" (say " << u.instead << ") in: " << text;
    }
}

// Wordings that an editor sent back, each for its reason: none may return. A statement
// of persistence, a religious object or a virtue that everyone claims weighs on its
// scale; a reading that is ambiguous or regional misleads some readers.
TEST(BuiltInTexts, ReturnedWordingsStayOut) {
    // clang-format off
    const Unwanted returned[] = {
        {"me llena de verdad ",                "reads as \"fills me with truth\""},
        {"tengo un guía "_cp437,               "assumes a teacher; ask about the disposition"},
        {"paso a la acción "_cp437,            "says neither what action nor what \"justo\" is"},
        {"me cuesta mucho herir ",             "claimed by everyone, repeats another statement"},
        {"las viejas formas ",                 "abstract doctrine; give a concrete referent"},
        {"lo sigo durante años "_cp437,        "a fourth statement of persistence"},
        {"madrugar ",                          "pulls toward a daily rhythm"},
        {"considero sagrado ",                 "every statement of devotion was religious"},
        {"entregadas por completo a lo sagrado ", "every statement of devotion was religious"},
        {"puedo pasar del entusiasmo ",        "the trait of mood swings says it already"},
        {"perdono con facilidad ",             "a virtue everyone claims"},
        {"sin excluir a nadie ",               "\"todos\" says it already"},
        {"nazca la paz ",                      "the same ending as the aspiration of love"},
        {"tanto antes como ahora ",            "the combined bar is an average"},
        {"es significativa ",                  "no statistical test is made"},
        {"falla eléctrica "_cp437,             "regional; say it plainly"},
        {"a rachas ",                          "regional; say it plainly"},
        {"de sí mismo "_cp437,                 "generic masculine"},
        {"astucia ",                           "reads as a virtue"},
    };
    // clang-format on
    for (const char *text : built_in_texts()) {
        const std::string words = blank_separated_words(text);
        for (const Unwanted &u : returned)
            EXPECT_EQ(words.find(std::string(" ") + u.words), std::string::npos)
                << "\"" << u.words << "\" (" << u.instead << ") in: " << text;
    }
}

// One rule for a concession at the end of a sentence: a comma before "aunque".
TEST(QuestionBank, AConcessionIsSetOffByAComma) {
    std::vector<const char *> texts;
    for (const Statement &s : statements)
        texts.push_back(s.text);
    for (const Trait &t : traits)
        texts.push_back(t.text);
    for (const char *text : texts) {
        const std::string t = text;
        for (size_t at = t.find(" aunque "); at != std::string::npos;
             at        = t.find(" aunque ", at + 1))
            EXPECT_EQ(t[at - 1], ',') << text;
    }
}

// A type-B statement describes a tendency that a person can own without shame, in the
// same neutral words as the type-A ones; words of reproach make people deny it.
TEST(QuestionBank, StatementsUseNoWordsOfReproach) {
    const char *reproach[] = {
        "implacable", "dramatiz", "sin poder evitarlo ", "pierdo el sentido ", "cortante",
        "excesiv",    "manipul",  "mover los hilos "};
    for (int i = 0; i < statement_count; i++) {
        const std::string words = blank_separated_words(statements[i].text);
        for (const char *word : reproach)
            EXPECT_EQ(words.find(std::string(" ") + word), std::string::npos)
                << word << " in statement " << i + 1;
    }
}

} // namespace
