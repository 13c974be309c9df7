// Finding the results body in what arrives: the program's own save and mail body,
// surrounded by a greeting, a signature and a quoted message, with their lines broken by
// wraps of several widths and by copying, still encoded and wrapped inside its escapes;
// the answer lines told apart again; and texts that hold no body.
#include "receiver/answer_lines.h"
#include "receiver/results_body.h"
#include "support.h"

#include "delivery/mailto.h"
#include "model/bank.h"
#include "savefile/savefile.h"
#include "text/cp437.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Answers that wrap: long ones of several sentences, short ones, a digit, and some
// empty; ratings of every value and picks, some of them unanswered.
void fill_wrapping_sheet() {
    clear_answer_sheet();
    const char *long_answer =
        "Maestra de escuela primaria durante veinte años en un pueblo de la sierra, "
        "luego traductora de textos técnicos y por fin bibliotecaria en la ciudad"_cp437;
    for (int item = 0; item < demographic_count; item++) {
        std::string text = item % 5 == 0   ? long_answer
                           : item % 5 == 1 ? "Desde 1998, con \"Cartas sobre el sendero\""
                           : item % 5 == 2 ? "7"
                           : item % 5 == 3 ? ""
                                           : "una respuesta de varias palabras que sigue con "
                                             "minúsculas y llega bastante lejos, más allá "
                                             "del ancho de cualquier ajuste"_cp437;
        std::snprintf(answer_sheet.demographic[item], answer_length + 1, "%s", text.c_str());
    }
    for (int i = 0; i < statement_count; i++)
        answer_sheet.ratings[i] = {i % 8, (i * 3) % 8};
    for (int k = 0; k < aspiration_places; k++)
        answer_sheet.aspiration_picks[k] = {k + 2, k < 6 ? 13 - k : 0};
    answer_sheet.trait_picks[0] = {28, 1};
    answer_sheet.trait_picks[4] = {3, 0};
}

std::string saved_sheet() {
    std::FILE *file = std::tmpfile();
    write_answers(file, false);
    // The position after writing is the length of the save. The rewind that follows is also what
    // allows reading after writing on the same stream.
    std::string saved(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(saved.data(), 1, saved.size(), file), saved.size());
    std::fclose(file);
    return saved;
}

std::string joined(const std::vector<std::string> &lines, const char *between = "\n") {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); i++)
        text += (i ? between : "") + lines[i];
    return text;
}

// Each line broken as a mail program wraps: at the last space that fits in `width`, a
// word longer than the width cut at it.
std::string wrapped(const std::string &text, std::size_t width) {
    std::vector<std::string> out;
    for (std::string line : lines_of(text)) {
        while (line.size() > width) {
            // The search starts at index `width` itself, so a piece may fill the width exactly: at
            // width 10, "Maestra de escuela" has a space at 10 and gives "Maestra de" and
            // "escuela". A space at 0 would only give an empty piece.
            std::size_t space = line.rfind(' ', width);
            if (space == std::string::npos || space == 0) {
                out.push_back(line.substr(0, width));
                line = line.substr(width);
            } else {
                out.push_back(line.substr(0, space));
                line = line.substr(space + 1);
            }
        }
        out.push_back(line);
    }
    return joined(out);
}

// Breaks the text every `width` bytes, whatever stands there.
std::string cut_every(const std::string &text, std::size_t width) {
    std::string out;
    // No break follows the last piece: 60 bytes cut every 30 get one break, because 30 + 30 is not
    // below 60.
    for (std::size_t i = 0; i < text.size(); i += width)
        out += text.substr(i, width) + (i + width < text.size() ? "\r\n" : "");
    return out;
}

// The ratings line cut as the report's copy block cuts it: lines of 78, 78, 78, 48.
std::string copy_block(const std::string &saved) {
    std::vector<std::string> lines = lines_of(saved);
    std::string ratings            = lines[28];
    lines[28]                      = ratings.substr(0, 78) + "\n" + ratings.substr(78, 78) + "\n" +
                ratings.substr(156, 78) + "\n" + ratings.substr(234);
    return "[Empieza la sección de texto]\n"_cp437 + joined(lines) + "\n[Finaliza]\n";
}

struct Found {
    FoundBody body;
    std::string text;
};

Found find(const std::string &text) {
    static AnswerFileText out;
    static const LineEndEllipses none = {};
    FoundBody body                    = find_results_body(text.data(), text.size(), 0, none, out);
    return {body, body.found ? std::string(out.bytes, out.length) : ""};
}

TEST_F(FreshState, EveryFormOfTheBodyGivesTheSaveBack) {
    fill_wrapping_sheet();
    const std::string saved = saved_sheet();
    char body[mail_body_size];
    ASSERT_TRUE(compose_mail_body(body));
    const std::string encoded       = body;
    const std::string around_before = "Hola:\n\nAquí van mis resultados.\n\n"_cp437;
    const std::string around_after  = "\n-- \nAna\n\n> Junio 26, 2022\n> respuesta citada\n";
    // clang-format off
    const struct {
        const char *name;
        std::string text;
        bool exact; // the answers told apart for certain
    } forms[] = {
        {"the save file", saved, true},
        {"with CR LF and without a last line break",
         joined(lines_of(saved), "\r\n"), true},
        {"a greeting before it, a signature and a quote after it",
         around_before + saved + around_after, true},
        {"the report's copy block", copy_block(saved), true},
        {"still encoded, cut every 61 bytes, inside escapes too, a signature after it",
         around_before + cut_every(encoded, 61) + "\n-- \nAna\n", true},
        {"still encoded and cut every 30 bytes", cut_every(encoded, 30), true},
        {"wrapped at 30", wrapped(saved, 30), true},
        {"wrapped at 66", around_before + wrapped(saved, 66) + around_after, true},
        {"wrapped at 72", wrapped(saved, 72), true},
        // Two answer ends there could be wraps as well; the choice is right, but unsure.
        {"wrapped at 76", wrapped(saved, 76), false},
    };
    // clang-format on
    for (const auto &form : forms) {
        Found found = find(form.text);
        ASSERT_TRUE(found.body.found) << form.name;
        EXPECT_EQ(found.body.exact, form.exact) << form.name;
        EXPECT_EQ(found.text, saved) << form.name;
    }
}

// The spaces that end an answer are the person's own: a save file keeps them, and so
// does a body whose wrapped lines leave the answer's last line as it was.
TEST_F(FreshState, AnswersKeepTheSpacesThatEndThem) {
    fill_wrapping_sheet();
    std::snprintf(answer_sheet.demographic[2], answer_length + 1, "espacio al final ");
    std::snprintf(answer_sheet.demographic[7], answer_length + 1, "%s",
                  "Bogotá, Colombia   "_cp437);
    const std::string saved = saved_sheet();
    for (const std::string &text : {saved, joined(lines_of(saved), "\r\n"),
                                    "Hola:\n\n" + saved + "\n-- \nAna\n", wrapped(saved, 30)})
        EXPECT_EQ(find(text).text, saved);
}

// The "…" that ends each answer shortened for the e-mail marks it, however the body
// arrives; three typed dots, or a "…" inside an answer, do not.
TEST_F(FreshState, AnswersShortenedForTheMailAreMarked) {
    clear_answer_sheet();
    std::string words, others;
    while (words.size() + 8 <= answer_length)
        words += "palabra ";
    while (others.size() + 10 <= answer_length)
        others += "Otra cosa ";
    const std::string answers[] = {"Termina con tres puntos...", words, others, "Lima"};
    for (int item = 0; item < 4; item++)
        std::snprintf(answer_sheet.demographic[item], answer_length + 1, "%s",
                      answers[item].c_str());
    char body[mail_body_size];
    ASSERT_FALSE(compose_mail_body(body, 1200));
    const std::string utf8                = percent_decoded(body);
    const std::string with_inner_ellipsis = percent_decoded(
        std::string(body).insert(std::strlen("Junio%2026%2C%202022%0A") + 3, "%E2%80%A6"));
    for (const std::string &form : {std::string(body), utf8, wrapped(utf8, 72),
                                    "Hola:\n\n" + utf8 + "\n\n-- \nAna\n", with_inner_ellipsis}) {
        std::string bytes = form;
        static AnswerFileText decoded, out;
        static LineEndEllipses ellipses;
        ASSERT_TRUE(decode_answer_file(bytes.data(), bytes.size(), decoded, ellipses));
        FoundBody found = find_results_body(decoded.bytes, decoded.length, 0, ellipses, out);
        ASSERT_TRUE(found.found) << form.substr(0, 80);
        EXPECT_EQ(out.shortened_answers, 0b110u) << form.substr(0, 80);
        std::vector<std::string> lines = lines_of(std::string(out.bytes, out.length));
        EXPECT_EQ(lines[1], form == with_inner_ellipsis ? "Ter...mina con tres puntos..."
                                                        : "Termina con tres puntos...");
        EXPECT_EQ(words.rfind(lines[2], 0), 0u);
        EXPECT_NE(lines[2].back(), ' ');
        EXPECT_NE(lines[3].back(), ' ');
        EXPECT_EQ(lines[4], "Lima");
    }
}

TEST_F(FreshState, TextsWithoutAWholeBodyHoldNone) {
    fill_wrapping_sheet();
    const std::string saved                    = saved_sheet();
    std::vector<std::string> lines             = lines_of(saved);
    std::vector<std::string> without_an_answer = lines, with_one_rating_less = lines,
                             picks_cut = lines;
    without_an_answer.erase(without_an_answer.begin() + 5);
    with_one_rating_less[28].pop_back();
    picks_cut[30]                            = picks_cut[30].substr(0, picks_cut[30].rfind(' '));
    std::vector<std::string> without_ratings = lines;
    without_ratings.erase(without_ratings.begin() + 28);
    // Each with how far its body got: what the receiving side names as missing.
    // clang-format off
    const std::pair<std::string, BodyFault> cases[] = {
        {"",                                                       BodyFault::None     },
        {"Hola, le escribo para preguntar por el cuestionario.\n", BodyFault::None     },
        {joined(without_an_answer),                                BodyFault::NoAnswers},
        {joined(with_one_rating_less),                             BodyFault::NoRatings},
        {joined(without_ratings),                                  BodyFault::NoRatings},
        {joined(picks_cut),                                        BodyFault::NoPicks  },
        {"> " + joined(lines, "\n> "),                             BodyFault::None     }, // only quoted
    };
    // clang-format on
    for (const auto &[text, fault] : cases) {
        Found found = find(text);
        EXPECT_FALSE(found.body.found) << text.substr(0, 60);
        EXPECT_EQ(found.body.fault, fault) << text.substr(0, 60);
        EXPECT_EQ(holds_date_line(text.data(), text.size()), fault != BodyFault::None)
            << text.substr(0, 60);
    }
    EXPECT_TRUE(begins_with_date_line(joined(picks_cut).data(), joined(picks_cut).size()));
    EXPECT_FALSE(begins_with_date_line(cases[1].first.data(), cases[1].first.size()));
}

// Several bodies in one text (Outlook saves selected messages so, a counsellor forwards
// them so) come one after another, each from the end of the one before; a whole
// mailto: address is read from its body; an answer longer than the interview keeps is
// cut as it cuts a typed line, and said.
TEST_F(FreshState, BodiesComeOneAfterAnother) {
    fill_wrapping_sheet();
    const std::string first = saved_sheet();
    char body[mail_body_size];
    ASSERT_TRUE(compose_mail_body(body));
    const std::string address =
        std::string("mailto:r@example.org?subject=ORVA3%20results&body=") + body;
    std::snprintf(answer_sheet.demographic[0], answer_length + 1, "Juan");
    answer_sheet.ratings[3]  = {7, 7};
    const std::string second = saved_sheet();
    const std::string text =
        "De: Ana\n\n" + first + "\n-- \nAna\n\nDe: Juan\n" + second + "\n" + address + "\n";
    std::vector<std::string> bodies;
    for (std::size_t at = 0; at < text.size();) {
        Found found = find(text.substr(at));
        if (!found.body.found) break;
        bodies.push_back(found.text);
        at += found.body.end;
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{first, second, first}));

    std::vector<std::string> lines = lines_of(second);
    lines[3]                       = std::string(answer_length + 40, 'x');
    Found cut                      = find(joined(lines));
    ASSERT_TRUE(cut.body.found);
    EXPECT_EQ(cut.body.cut_answers, 1UL << 2);
    EXPECT_EQ(lines_of(cut.text)[3], std::string(answer_length, 'x'));
}

struct JoinCase {
    const char *name;
    std::vector<std::string> lines; // 27 answers' worth
    std::vector<std::string> answers;
    bool exact;
};

template <class... Parts> std::vector<std::string> concat(Parts... parts) {
    std::vector<std::string> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

TEST(JoinAnswerLines, WrapsAreTakenOutWhereTheWidthTellsThem) {
    const std::string full = "aaaa bbbb cccc dddd"; // the widest line: 19
    // clang-format off
    const JoinCase cases[] = {
        {"a break after a short line ends an answer",
         concat(std::vector<std::string>{full, "eeee", "Otra cosa"}, std::vector<std::string>(25, "x")),
         concat(std::vector<std::string>{full + " eeee", "Otra cosa"}, std::vector<std::string>(25, "x")),
         true},
        {"empty lines are empty answers",
         concat(std::vector<std::string>{full, "eeee", "", "Fin"}, std::vector<std::string>(24, "x")),
         concat(std::vector<std::string>{full + " eeee", "", "Fin"}, std::vector<std::string>(24, "x")),
         true},
        {"breaks in doubt: those with the most room left end the answers",
         concat(std::vector<std::string>{full, "aaaaa", "Bbbbbbbbbbbbbbb cc", "ddd"},
                std::vector<std::string>(24, "Uno")),
         concat(std::vector<std::string>{full + " aaaaa", "Bbbbbbbbbbbbbbb cc", "ddd"},
                std::vector<std::string>(24, "Uno")),
         false},
        {"breaks in doubt with equal room: the one before a capital ends the answer",
         concat(std::vector<std::string>{full, "eeee", full, "Ffff"}, std::vector<std::string>(24, "x")),
         concat(std::vector<std::string>{full + " eeee", full, "Ffff"}, std::vector<std::string>(24, "x")),
         false},
        {"the same, the capital on the other break",
         concat(std::vector<std::string>{full, "Eeee", full, "ffff"}, std::vector<std::string>(24, "x")),
         concat(std::vector<std::string>{full, "Eeee", full + " ffff"}, std::vector<std::string>(24, "x")),
         false},
    };
    // clang-format on
    for (const JoinCase &c : cases) {
        std::vector<TextLine> lines;
        for (const std::string &line : c.lines)
            lines.push_back({line.data(), static_cast<int>(line.size())});
        AnswerSpan spans[demographic_count];
        AnswerJoin join = join_answer_lines(lines.data(), static_cast<int>(lines.size()), spans);
        ASSERT_TRUE(join.joined) << c.name;
        EXPECT_EQ(join.exact, c.exact) << c.name;
        std::vector<std::string> answers;
        for (const AnswerSpan &span : spans) {
            std::vector<std::string> parts(c.lines.begin() + span.first,
                                           c.lines.begin() + span.first + span.count);
            answers.push_back(joined(parts, " "));
        }
        EXPECT_EQ(answers, c.answers) << c.name;
    }
    std::vector<TextLine> few(26, TextLine{"x", 1});
    AnswerSpan spans[demographic_count];
    EXPECT_FALSE(join_answer_lines(few.data(), 26, spans).joined);
}

} // namespace
