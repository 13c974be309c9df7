// The command reader: which typed lines are commands, their arguments and notices,
// and the test fills with their random draws.
#include "interview/commands.h"
#include "support.h"

#include "interview/fills.h"
#include "model/bank.h"
#include "text/cp437.h"

#include <cstring>
#include <set>

namespace {

// One typed line and what `read_command` must make of it. The table pairs command words with
// ordinary answers that begin alike, such as "saltar 3" and "saltar 3 preguntas": a word followed
// by anything but one number has to be stored as the person's answer, not carried out.
struct ReadCase {
    const char *typed;
    CommandCode code;
    int argument; // the number handed back with the code; 0 for a command without one
    // An empty string demands that nothing is printed, while a null pointer leaves the output
    // unchecked, as for the long help text, which has a test of its own.
    const char *notice;
};

// The moving words print nothing here: the driver announces a move once it knows the
// move can be made (see AnnounceMove below).
const ReadCase read_cases[] = {
    {"ayuda",                                  CommandCode::AskAgain,      0,          nullptr                                       },
    {"Ayuda",                                  CommandCode::AskAgain,      0,          nullptr                                       },
    {"ayuda ",                                 CommandCode::AskAgain,      0,          nullptr                                       },
    {"  AYUDA  ",                              CommandCode::AskAgain,      0,          nullptr                                       },
    {"ayudame",                                CommandCode::Answer,        0,          ""                                            },
    {"deshacer",                               CommandCode::MoveBy,        -1,         ""                                            },
    {"Deshacer",                               CommandCode::MoveBy,        -1,         ""                                            },
    {"deshacer 1",                             CommandCode::MoveBy,        -1,         ""                                            },
    {"deshacer 0",                             CommandCode::MoveBy,        -1,         ""                                            },
    {"regresar -4",                            CommandCode::MoveBy,        -1,         ""                                            },
    {"regresar 7",                             CommandCode::MoveBy,        -7,         ""                                            },
    {"ReGrEsAr 7",                             CommandCode::MoveBy,        -7,         ""                                            },
    {"deshacer5",                              CommandCode::MoveBy,        -5,         ""                                            },
    {"regresar -3",                            CommandCode::MoveBy,        -1,         ""                                            },
    {"regresarlo",                             CommandCode::Answer,        0,          ""                                            },
    {"regresaré pronto"_cp437,                CommandCode::Answer,        0,          ""                                            },
    {"deshacerme de mis miedos",               CommandCode::Answer,        0,          ""                                            },
    {"regresar 1 2",                           CommandCode::Answer,        0,          ""                                            },
    {"saltar",                                 CommandCode::MoveBy,        1,          ""                                            },
    {"saltar 3 ",                              CommandCode::MoveBy,        3,          ""                                            },
    {"saltar   +12  ",                         CommandCode::MoveBy,        12,         ""                                            },
    {"saltar en paracaídas"_cp437,            CommandCode::Answer,        0,          ""                                            },
    {"saltar   +12abc",                        CommandCode::Answer,        0,          ""                                            },
    {"saltar 3 preguntas",                     CommandCode::Answer,        0,          ""                                            },
    {"saltar ",                                CommandCode::MoveBy,        1,          ""                                            },
    {"saltar -",                               CommandCode::Answer,        0,          ""                                            },
    {"saltar\t3",                              CommandCode::Answer,        0,          ""                                            },
    {"desplazar 0",                            CommandCode::GoToItem,      0,          ""                                            },
    {"desplazarme",                            CommandCode::Answer,        0,          ""                                            },
    {"desplazar x",                            CommandCode::Answer,        0,          ""                                            },
    {"desplazar 109",                          CommandCode::GoToItem,      108,        ""                                            },
    {"parte",                                  CommandCode::GoToPart,      1,          "AVISO: Desplazándose a la Parte1.\n\n"_cp437},
    {"partes del cuerpo",                      CommandCode::Answer,        0,          ""                                            },
    {"partera",                                CommandCode::Answer,        0,          ""                                            },
    {"parte del tiempo estudio música"_cp437, CommandCode::Answer,        0,          ""                                            },
    {"parte 9",                                CommandCode::GoToPart,      9,          "AVISO: Desplazándose a la Parte9.\n\n"_cp437},
    {"parte2",                                 CommandCode::GoToPart,      2,          "AVISO: Desplazándose a la Parte2.\n\n"_cp437},
    {" parte 2 ",                              CommandCode::GoToPart,      2,          "AVISO: Desplazándose a la Parte2.\n\n"_cp437},
    {"final",                                  CommandCode::Final,         0,
     "AVISO: Desplazándose hasta la primera pregunta no contestada.\n\n"_cp437                                                      },
    {"FINAL",                                  CommandCode::Final,         0,          nullptr                                       },
    {" final",                                 CommandCode::Final,         0,          nullptr                                       },
    {"final ",                                 CommandCode::Final,         0,          nullptr                                       },
    {"finalmente",                             CommandCode::Answer,        0,          ""                                            },
    {"final feliz",                            CommandCode::Answer,        0,          ""                                            },
    {"reiniciar",                              CommandCode::Restart,       0,          "AVISO: Reiniciando desde cero!\n\n"          },
    {" reiniciar",                             CommandCode::Restart,       0,          "AVISO: Reiniciando desde cero!\n\n"          },
    {"Reiniciar\r",                            CommandCode::Restart,       0,          "AVISO: Reiniciando desde cero!\n\n"          },
    {"~z",                                     CommandCode::LastItem,      0,
     "AVISO: Saltar a la última pregunta de la sección actual.\n\n"_cp437                                                          },
    {"~f",                                     CommandCode::ShowResults,   0,          "AVISO: Mostrando resultados.\n\n"            },
    {"~x",                                     CommandCode::LeaveToReview, 0,          "AVISO: Saliendo del programa.\n"             },
    {" ~f",                                    CommandCode::Answer,        0,          ""                                            },
    {"~F",                                     CommandCode::Answer,        0,          ""                                            },
    {"~",                                      CommandCode::Answer,        0,          ""                                            },
    {"~q",                                     CommandCode::Answer,        0,          ""                                            },
    {"",                                       CommandCode::Answer,        0,          ""                                            },
    {"saltar 99999999999999",                  CommandCode::MoveBy,        1000000000, ""                                            },
};

// The fixture adds a parameter to FreshState, so googletest builds a new object and runs the base
// set-up for every typed line; no entry sees the input or answers of another.
class ReadCommand : public FreshState, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCommand, MatchesWordsAndGivesTheArgument) {
    const ReadCase &c = GetParam();
    feed_input(std::string(c.typed) + "\n");
    char line[line_buffer_size];
    Command command;
    std::string out = captured_output([&] { command = read_command(line); });
    // The words are matched without regard to case and may have blanks around them, and a number
    // may follow without a blank, as in "deshacer5". A tab does not count as a blank there. The
    // commands that begin with ~ are stricter: "~F" and " ~f" are answers.
    EXPECT_EQ(command.code, c.code);
    // Moves back are negative: "regresar 7" gives -7, and a number below 1 still moves one
    // question, so "regresar -4" gives -1. A typed question number becomes an index from 0, 109
    // giving 108 and 0 staying at 0. A number too large for a move is held at 1000000000 instead
    // of overflowing.
    EXPECT_EQ(command.argument, c.argument);
    if (c.notice) {
        EXPECT_EQ(out, c.notice);
    }
    if (command.code == CommandCode::Answer) {
        // Stored without the spaces at its end.
        std::string typed = c.typed;
        // Blanks at the start are kept. For a line that is empty or all blanks `find_last_not_of`
        // gives npos, and npos + 1 wraps round to 0, so the expected answer is the empty string
        // without a special case.
        EXPECT_EQ(line, typed.substr(0, typed.find_last_not_of(' ') + 1));
    }
}

// The typed line serves as the name of its case. Googletest wants distinct names made of letters,
// digits and underscores, although entries such as "ayuda" and "ayuda " differ by a single blank,
// so `NamedBy` has to produce names that meet this.
INSTANTIATE_TEST_SUITE_P(Lines, ReadCommand, testing::ValuesIn(read_cases),
                         NamedBy<&ReadCase::typed>());

// Nothing at the end of an answer can be seen, and a mail program that takes a line's
// last space for a soft break would join the answer to the next one.
TEST_F(FreshState, TrimsTrailingBlanksAndControlCharactersOnly) {
    // Five lines: a carriage return after an accented letter, a mix of tab, control character and
    // blank, blanks after text, blanks alone, and a single high byte. The byte A0 is á in code
    // page 437 but a no-break space in Latin-1, so a test for blanks in the wrong character set
    // would spoil the third.
    feed_input("  Per\xA3\r\nabc\t\x01 \nBogot\xA0, Colombia   \n   \n\xFF\n");
    char line[line_buffer_size];
    captured_output([&] {
        EXPECT_EQ(read_command(line).code, CommandCode::Answer);
        EXPECT_STREQ(line, "  Perú"_cp437);
        EXPECT_EQ(read_command(line).code, CommandCode::Answer);
        EXPECT_STREQ(line, "abc");
        EXPECT_EQ(read_command(line).code, CommandCode::Answer);
        EXPECT_STREQ(line, "Bogotá, Colombia"_cp437);
        EXPECT_EQ(read_command(line).code, CommandCode::Answer);
        EXPECT_STREQ(line, "");
        EXPECT_EQ(read_command(line).code, CommandCode::Answer);
        // FF is the no-break space of code page 437. It is neither an ordinary blank nor a control
        // character, so it stays even at the end of the line.
        EXPECT_STREQ(line, "\xFF");
    });
}

// Ctrl-Space types a zero byte; it must not end the answer where it stands.
TEST_F(FreshState, AZeroByteIsStoredAsASpaceAndTheLineIsMarkedChanged) {
    struct Typed {
        const char *console;
        // A std::string with an explicit length, because a plain literal would be cut at its zero
        // byte. The counts include the line feed: 12 bytes with é as the one byte 82, and 13 with
        // its two UTF-8 bytes.
        std::string line;
    };
    const Typed typed[] = {
        {"cp437", std::string("Juan\0 P\x82rez\n",     12)},
#ifndef _WIN32
  // A stream that is no console window gives its bytes unchanged on Windows.
        {"",      std::string("Juan\0 P\xC3\xA9rez\n", 13)},
#endif
    };
    for (const Typed &t : typed) {
        // The variable decides how the typed bytes are read: "cp437" takes them as they are, and
        // an empty value takes them as UTF-8. It has to be set before the line is read. Both ways
        // must store the same answer.
        set_variable("ORVA3_CONSOLE", t.console);
        feed_input(t.line);
        char line[line_buffer_size];
        // Starts as false so that the check below proves the reader set it. The parameter is
        // optional; the other tests here call `read_command` with the buffer alone.
        bool changed = false;
        captured_output([&] { EXPECT_EQ(read_command(line, &changed).code, CommandCode::Answer); });
        // Two blanks: one stands for the zero byte, the other was typed after it.
        EXPECT_STREQ(line, "Juan  Pérez"_cp437) << t.console;
        EXPECT_TRUE(changed) << t.console;
    }
}

// A move as `read_command` hands it back, with the notice it must produce. The sign tells back
// from forward, and a distance of one has a wording without a figure.
struct AnnounceCase {
    CommandCode code;
    int argument;
    const char *notice;
};

// clang-format off
const AnnounceCase announce_cases[] = {
    //  code                   argument  notice
    {CommandCode::MoveBy,    -1,       "AVISO: Restaurando una pregunta.\n\n"          },
    {CommandCode::MoveBy,    -7,       "AVISO: Restaurando 7 preguntas.\n\n"           },
    {CommandCode::MoveBy,    1,        "AVISO: Saltando una pregunta.\n\n"             },
    {CommandCode::MoveBy,    12,       "AVISO: Saltando 12 preguntas.\n\n"             },
    {CommandCode::GoToItem,  0,        "AVISO: Desplazándose a la pregunta #1.\n\n"_cp437 },
    {CommandCode::GoToItem,  108,      "AVISO: Desplazándose a la pregunta #109.\n\n"_cp437},
};
// clang-format on

TEST_F(FreshState, AnnounceMoveNamesTheMoveThatReadCommandGave) {
    // Question numbers are shown counted from 1, so index 108 is announced as #109, which undoes
    // the step from number to index made when the line was read. The sign of a move chooses the
    // verb and is not printed: -7 reads "7 preguntas".
    for (const AnnounceCase &c : announce_cases)
        EXPECT_EQ(captured_output([&] {
                      announce_move({c.code, c.argument});
                  }),
                  c.notice)
            << c.argument;
}

// Blanks on both sides, a sign and leading zeros are accepted. A decimal comma or point, a second
// number, letters after the digits, a sign alone or a leading tab make the whole text invalid,
// rather than giving the digits read so far.
struct NumberCase {
    const char *typed;
    bool whole;
    int value; // when whole
};

// clang-format off
// What a rating or ranking prompt takes as its number.
const NumberCase number_cases[] = {
    //  typed       whole   value
    {"3",         true,   3 },
    {"  26  ",    true,   26},
    {"+5",        true,   5 },
    {"-3",        true,   -3},
    {"007",       true,   7 },
    {"3,5",       false,  0 },
    {"3.5",       false,  0 },
    {"4-5",       false,  0 },
    {"3 5",       false,  0 },
    {"2a",        false,  0 },
    {"3 puntos",  false,  0 },
    {"x",         false,  0 },
    {"",          false,  0 },
    {"+",         false,  0 },
    {"\t3",       false,  0 },
};
// clang-format on

TEST(WholeNumber, OnlyANumberWithSpacesAroundIt) {
    for (const NumberCase &c : number_cases) {
        // 99 is not the value of any entry, so the last check can tell that a refused text leaves
        // the caller's variable as it was.
        int value = 99;
        EXPECT_EQ(whole_number(c.typed, value), c.whole) << '"' << c.typed << '"';
        EXPECT_EQ(value, c.whole ? c.value : 99) << '"' << c.typed << '"';
    }
}

struct LongLineCase {
    const char *name;
    const char *console; // ORVA3_CONSOLE
    std::string typed;
    // The limit counts stored characters, not typed bytes: 600 accented letters arrive as 1200
    // bytes, and 509 of them are kept. A character is kept whole or not at all: after 507 letters
    // there is room for two more, yet the ellipsis is dropped entirely, and what is stored ends at
    // 507.
    std::string stored; // code page 437
    // True when something visible was lost. A carriage return just past the limit loses nothing
    // and brings no notice, whereas a letter after a tab past the limit does.
    bool told;
};

// As the console shows it: code page 437 bytes when raw, UTF-8 otherwise.
const char cut_notice_utf8[] =
    "AVISO: Su respuesta tenía más de 509 caracteres; se guardaron solo los primeros 509.\n";
const char *const cut_notice_cp437 =
    "AVISO: Su respuesta tenía más de 509 caracteres; se guardaron solo los primeros 509.\n"_cp437;

// Takes a piece of several bytes, which the fill constructor of std::string cannot repeat; the
// UTF-8 letter in the table has two.
std::string repeated(const char *piece, int times) {
    std::string out;
    for (int k = 0; k < times; k++)
        out += piece;
    return out;
}

// clang-format off
const LongLineCase long_line_cases[] = {
    //  name                          console  typed                                        stored                                    told
    {"509 characters",                "cp437", std::string(509, 'a'),                       std::string(509, 'a'),                    false},
    {"510 characters",                "cp437", std::string(510, 'a'),                       std::string(509, 'a'),                    true },
    {"thousands of characters",       "cp437", std::string(3000, 'a'),                      std::string(509, 'a'),                    true },
    {"the last one accented",         "",      std::string(508, 'a') + "\xC3\xA9",          std::string(508, 'a') + "é"_cp437,        false},
    {"an accented one too many",      "",      std::string(509, 'a') + "\xC3\xA9",          std::string(509, 'a'),                    true },
    {"a plain form across the limit", "",      std::string(507, 'a') + "\xE2\x80\xA6",      std::string(507, 'a'),                    true },
    {"600 accented letters",          "",      repeated("\xC3\xB1", 600),                   std::string(509, '\xA4'),                 true },
    {"509 characters and CR LF",      "cp437", std::string(509, 'a') + "\r",                std::string(509, 'a'),                    false},
    {"the same typed as UTF-8",       "",      std::string(509, 'a') + "\r",                std::string(509, 'a'),                    false},
    {"a tab past the limit and text", "cp437", std::string(509, 'a') + "\tb",             std::string(509, 'a'),                    true },
};
// clang-format on

class LongLine : public FreshState, public testing::WithParamInterface<LongLineCase> {};

// The line keeps what fits, cut between two of the person's characters, and the person
// is told once, at once, when anything was left out.
TEST_P(LongLine, KeepsWhatFitsAndSaysSo) {
    const LongLineCase &c = GetParam();
#ifdef _WIN32
    // A stream that is no console window gives its bytes unchanged there.
    if (!*c.console) GTEST_SKIP() << "typed UTF-8 is the Linux console's";
#endif
    set_variable("ORVA3_CONSOLE", c.console);
    // The second line shows that the remainder of an overlong line is thrown away. If it stayed in
    // the input, the next read would return the tail of the first line instead of "next".
    feed_input(c.typed + "\nnext\n");
    char line[line_buffer_size];
    std::string out    = captured_output([&] {
        EXPECT_EQ(read_command(line).code, CommandCode::Answer);
        EXPECT_EQ(std::string(line), c.stored) << c.name;
    });
    // The notice goes through the same conversion as other console text, so its accented letters
    // are expected as single bytes on a raw console and as UTF-8 otherwise.
    const char *notice = *c.console ? cut_notice_cp437 : cut_notice_utf8;
    EXPECT_EQ(out, c.told ? notice : "") << c.name;
    // The buffer still holds the long answer here, so this read also shows that a shorter line
    // replaces it completely and that the notice is not printed a second time.
    out = captured_output([&] { read_command(line); });
    EXPECT_STREQ(line, "next");
    EXPECT_EQ(out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, LongLine, testing::ValuesIn(long_line_cases),
                         NamedBy<&LongLineCase::name>());

// The reader hands the end of input back, even after a last line without its line
// feed, and says nothing: how the program ends is the driver's to decide.
TEST_F(FreshState, EndOfInputIsHandedBack) {
    // Fed without a line feed on purpose: a last line that simply stops must still count as a
    // command before the end is reported.
    feed_input("final");
    char line[line_buffer_size];
    std::string out = captured_output([&] {
        EXPECT_EQ(read_command(line).code, CommandCode::Final);
        EXPECT_EQ(read_command(line).code, CommandCode::EndOfInput);
        // The buffer is emptied at the end of input, so a caller that looks at it does not take
        // the earlier "final" for a new answer.
        EXPECT_STREQ(line, "");
        // Asking again gives the same result, so a caller may read past the end more than once
        // without being handed a stale command.
        EXPECT_EQ(read_command(line).code, CommandCode::EndOfInput);
    });
    EXPECT_EQ(out, "AVISO: Desplazándose hasta la primera pregunta no contestada.\n\n"_cp437);
}

TEST_F(FreshState, HelpListsTheEightCommands) {
    feed_input("ayuda\n");
    char line[line_buffer_size];
    std::string out = captured_output([&] { read_command(line); });
    EXPECT_EQ(out.rfind("\nBienvenido a la ayuda del ORVAIII.", 0), 0u);
    EXPECT_NE(
        out.find("  regresar <#>: Por ejemplo, \"regresar 7\" para retroceder 7 preguntas.\n"),
        std::string::npos);
    EXPECT_NE(out.find("  reiniciar: Reiniciar la prueba desde cero; sus respuestas anteriores "
                       "quedan guardadas en una copia (orva3.bak).\n"),
              std::string::npos);
    // The last help line with its two line feeds is 39 characters long; a change to its wording
    // has to change this number as well. Comparing the tail shows that nothing is printed after
    // it.
    EXPECT_EQ(out.substr(out.size() - 39), "  ayuda: Mostrar esta lista de ayuda.\n\n");
    // The commands that begin with ~ work but are not listed, so that character must not occur
    // anywhere in the help.
    EXPECT_EQ(out.find("~"), std::string::npos);
}

TEST_F(FreshState, InfoToggleSwitchesBothWays) {
    // The second line has a letter after the command and still switches the mode back, so what
    // follows "~i" is ignored, unlike text after a command word such as "saltar". Both lines ask
    // the question again and store no answer.
    feed_input("~i\n~ix\n");
    char line[line_buffer_size];
    std::string out = captured_output([&] {
        EXPECT_EQ(read_command(line).code, CommandCode::AskAgain);
        EXPECT_TRUE(program_state.info_mode);
        EXPECT_EQ(read_command(line).code, CommandCode::AskAgain);
        EXPECT_FALSE(program_state.info_mode);
    });
    EXPECT_EQ(out, "AVISO: Modo de información ON.\nAVISO: Modo de información OFF.\n"_cp437);
}

struct UniformCase {
    const char *typed;
    int value;
};

class UniformFill : public FreshState, public testing::WithParamInterface<UniformCase> {};

TEST_P(UniformFill, SetsEveryAnswer) {
    feed_input(std::string(GetParam().typed) + "\n");
    char line[line_buffer_size];
    std::string out =
        captured_output([&] { EXPECT_EQ(read_command(line).code, CommandCode::AskAgain); });
    int v = GetParam().value;
    for (const AnswerPair &r : answer_sheet.ratings)
        EXPECT_TRUE(r.current == v && r.past == v);
    // The rankings do not depend on the typed value. One number for all places would break the
    // rule that picks differ, so the present counts down from the last aspiration, 14, 13 and so
    // on, and the past counts up from 1.
    for (int j = 0; j < aspiration_places; j++) {
        EXPECT_EQ(answer_sheet.aspiration_picks[j].current, 14 - j);
        EXPECT_EQ(answer_sheet.aspiration_picks[j].past, j + 1);
    }
    // The same scheme over 28 traits, so the two times again get opposite orders.
    for (int j = 0; j < trait_places; j++) {
        EXPECT_EQ(answer_sheet.trait_picks[j].current, 28 - j);
        EXPECT_EQ(answer_sheet.trait_picks[j].past, j + 1);
    }
    for (int i = 0; i < demographic_count; i++)
        EXPECT_STREQ(answer_sheet.demographic[i], demographic_items[i].sample_answer);
    // The notice names the value after it was brought into range: "~/9" reports #7.
    EXPECT_EQ(out, "AVISO: Todas las respuestas han sido configuradas como #" + std::to_string(v) +
                       ". Ingrese \"final\" para mostrar los resultados.\n");
}

// The digit is held between 1 and 7, the range of a rating: 9 becomes 7 and 0 becomes 1. A missing
// digit or a letter in its place also gives 1, and text after the digit is ignored, as in "~/7x".
INSTANTIATE_TEST_SUITE_P(Values, UniformFill,
                         testing::Values(UniformCase{"~/5", 5}, UniformCase{"~/9", 7},
                                         UniformCase{"~/", 1}, UniformCase{"~/0", 1},
                                         UniformCase{"~/ñ"_cp437, 1}, UniformCase{"~/7x", 7}),
                         NamedBy<&UniformCase::typed>());

// Checks one ranking for both times. `places` is how many picks there are and `offered` the
// highest number that may be picked.
void expect_distinct_picks(const AnswerPair *pairs, int places, int offered) {
    for (int pass = 0; pass < pass_count; pass++) {
        // A new set for each time, since the same number may well stand in both the present and
        // the past ranking. Within one of them a repeated number would leave the set smaller than
        // the number of places.
        std::set<int> seen;
        for (int j = 0; j < places; j++) {
            int v = pass_answer(pairs[j], pass);
            EXPECT_GE(v, 1);
            EXPECT_LE(v, offered);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), places);
    }
}

TEST_F(FreshState, RandomFillIsRepeatableForASeedAndRanksDistinctNumbers) {
    // The number after "~?" is the seed. Two equal seeds must give the same sheet, and the third
    // must give another, which shows that the seed is really used.
    feed_input("~?42\n~?42\n~?43\n");
    char line[line_buffer_size];
    AnswerSheet first, second;
    captured_output([&] {
        read_command(line);
        std::memcpy(&first, &answer_sheet, sizeof first);
        // Clears the first result, so the second sheet can match only if the command fills it
        // again, not because the old answers were left in place. The third result stays in
        // `answer_sheet` for the comparison below.
        clear_answer_sheet();
        read_command(line);
        std::memcpy(&second, &answer_sheet, sizeof second);
        read_command(line);
    });
    // Compares raw bytes, including any behind the end of a stored text, so the sheet must remain
    // a plain structure that can be copied with `memcpy`, and a fill must leave no bytes that vary
    // between runs.
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
    EXPECT_NE(std::memcmp(&first, &answer_sheet, sizeof first), 0);
    std::set<int> ratings_seen;
    for (const AnswerPair &r : first.ratings) {
        EXPECT_TRUE(r.current >= 1 && r.current <= 7 && r.past >= 1 && r.past <= 7);
        ratings_seen.insert(r.current);
    }
    // Each of the seven values has to turn up among the present ratings, which shows that the draw
    // reaches both ends, 1 and 7, and is not shifted or cut short by one.
    EXPECT_EQ(ratings_seen.size(), 7u);
    expect_distinct_picks(first.aspiration_picks, aspiration_places, aspiration_count);
    expect_distinct_picks(first.trait_picks, trait_places, trait_count);
}

TEST(RandomBelow, UsesTheLowFourteenBitsOfRand) {
    std::srand(7);
    int expected[50];
    // The low fourteen bits give 0 to 16383, scaled to the range and cut to a whole number: 8192
    // gives 57344 / 16384 = 3, and the largest gives 114681 / 16384 = 6, so 7 itself is not
    // reached.
    for (int &e : expected)
        e = 7 * (std::rand() & 16383) / 16384;
    // The same seed restarts the sequence, so the function must take exactly one `rand` value for
    // each draw to stay in step with the list. The expected numbers come from the library in use,
    // so the test does not depend on one particular `rand`.
    std::srand(7);
    for (int e : expected)
        EXPECT_EQ(random_below(7), e);
    // The upper limit is exclusive: for 28 the largest draw is 28 * 16383 / 16384, cut to 27. A
    // caller that wants numbers from 1 has to add one.
    for (int i = 0; i < 2000; i++) {
        int v = random_below(28);
        ASSERT_TRUE(v >= 0 && v < 28);
    }
}

} // namespace
