// The save file: its exact layout, round trips of whole sheets, the loader's answer to
// damaged files, and saves that cannot be made.
#include "interview/items.h"
#include "savefile/savefile.h"
#include "support.h"

#include "model/bank.h"
#include "model/settings.h"
#include "platform/files.h"
#include "text/cp437.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes the current answer_sheet through write_answers and returns the exact bytes. A tmpfile
// stream is binary, so line ends come back untranslated.
std::string saved_text(bool break_ratings = false) {
    std::FILE *file = std::tmpfile();
    write_answers(file, break_ratings);
    // The position after the last write is the file's length, so the size must be taken before the
    // rewind.
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
    return text;
}

// Loads `text` as a save file; returns the messages the loader printed.
std::string load_text(const std::string &text) {
    std::FILE *file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    // Switching a stream from writing to reading needs a reposition in between, and it also puts
    // the loader at the first byte.
    std::rewind(file);
    std::string messages = captured_output([&] { load_answers(file); });
    std::fclose(file);
    return messages;
}

// Ends each line with a line feed, the last one included. A line feed inside an element stays, so
// one element can become two lines of the file.
std::string joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

int occurrences(const std::string &text, const std::string &piece) {
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        n++;
    return n;
}

// Two sheets hold the same answers (the bytes after an answer's end do not count).
testing::AssertionResult same_sheet(const AnswerSheet &a, const AnswerSheet &b) {
    // The failure message shows the text from `b`, so callers pass the expected sheet first and
    // the loaded one second.
    for (int i = 0; i < demographic_count; i++)
        if (std::strcmp(a.demographic[i], b.demographic[i]) != 0)
            return testing::AssertionFailure()
                   << "answer " << i + 1 << ": \"" << b.demographic[i] << "\"";
    if (std::memcmp(a.ratings, b.ratings, sizeof a.ratings) != 0 ||
        std::memcmp(a.aspiration_picks, b.aspiration_picks, sizeof a.aspiration_picks) != 0 ||
        std::memcmp(a.trait_picks, b.trait_picks, sizeof a.trait_picks) != 0)
        return testing::AssertionFailure() << "the ratings or picks differ";
    return testing::AssertionSuccess();
}

// Fills the global sheet so that the two halves of each pair differ and neighbours differ too; a
// swap or a shift by one then shows. The first ratings are {1, 4}, {2, 5}, {3, 6}; the picks start
// at {1, 14} and {1, 28}. Later tests rely on these numbers.
void fill_varied_sheet() {
    for (int i = 0; i < demographic_count; i++)
        std::snprintf(answer_sheet.demographic[i], answer_length + 1, "respuesta %d", i + 1);
    for (int i = 0; i < statement_count; i++)
        answer_sheet.ratings[i] = {i % 7 + 1, (i + 3) % 7 + 1};
    for (int k = 0; k < aspiration_places; k++)
        answer_sheet.aspiration_picks[k] = {k + 1, 14 - k};
    for (int k = 0; k < trait_places; k++)
        answer_sheet.trait_picks[k] = {k + 1, 28 - k};
}

TEST_F(FreshState, EmptySheetSavesAsDateBlankAnswersAndZeros) {
    // One date line, 27 empty answer lines, then one digit per rating: 141 statements times two is
    // 282. Unanswered ratings and picks are written as zeros, not left out, so the field count
    // stays fixed.
    std::string expected =
        "Junio 26, 2022\n" + std::string(27, '\n') + std::string(282, '0') + "\n";
    for (int k = 0; k < 13; k++)
        expected += " 0 0";
    expected += "\n";
    for (int k = 0; k < 5; k++)
        expected += " 0 0";
    expected += "\n";
    EXPECT_EQ(saved_text(), expected);
}

// 141 pairs make three lines of 39 pairs (78 digits) and a rest of 24 pairs (48 digits), so the
// file grows from 31 lines to 34. Joined again, the four pieces must equal the single line.
TEST_F(FreshState, BrokenRatingsComeInLinesOf39Pairs) {
    fill_varied_sheet();
    std::vector<std::string> plain  = lines_of(saved_text(false));
    std::vector<std::string> broken = lines_of(saved_text(true));
    ASSERT_EQ(plain.size(), 31u);
    ASSERT_EQ(broken.size(), 34u);
    // Index 0 is the date and 1 to 27 are the answers, so ratings start at index 28; in the
    // unbroken layout the two pick lines are 29 and 30.
    EXPECT_EQ(broken[28].size(), 78u);
    EXPECT_EQ(broken[29].size(), 78u);
    EXPECT_EQ(broken[30].size(), 78u);
    EXPECT_EQ(broken[31].size(), 48u);
    EXPECT_EQ(broken[28] + broken[29] + broken[30] + broken[31], plain[28]);
    // Each number has a space before it, the first included. The last 1 here is the start of 13,
    // from the second pair {2, 13}.
    EXPECT_EQ(plain[29].substr(0, 9), " 1 14 2 1");
}

struct SheetCase {
    const char *name;
    // A plain function pointer: the lambdas in the table convert to it because they capture
    // nothing. The function writes straight into answer_sheet.
    void (*fill)();
};

const SheetCase round_trip_cases[] = {
    {"empty",           [] {}            },
    {"full",            fill_varied_sheet},
    {"accented",
     [] {
         fill_varied_sheet();
         std::strcpy(answer_sheet.demographic[1], "Perú, Camión, Ñandú"_cp437);
     }                                   },
    {"509 characters",
     [] {
         fill_varied_sheet();
         for (char *answer : answer_sheet.demographic) {
             // Uses the whole buffer, with the terminator in its last byte, so a loader that is
             // one character short would lose a 'k'.
             std::memset(answer, 'k', answer_length);
             answer[answer_length] = '\0';
         }
     }                                   },
    {"markers",
     [] {
         fill_varied_sheet();
         std::strcpy(answer_sheet.demographic[4], "~negrita~ y `cursiva` ~");
     }                                   },
    {"partly answered",
     [] {
         fill_varied_sheet();
         // Leaves gaps in the middle of the answers, ratings and picks. Zero is inside the
         // accepted ranges, so these must load without a message and without moving their
         // neighbours.
         answer_sheet.demographic[7][0] = '\0';
         answer_sheet.ratings[3].past   = 0;
         answer_sheet.trait_picks[2]    = {0, 0};
     }                                   },
};

class RoundTrip : public FreshState, public testing::WithParamInterface<SheetCase> {};

TEST_P(RoundTrip, LoadsBackTheSameSheetSilently) {
    GetParam().fill();
    AnswerSheet before = answer_sheet;
    std::string text   = saved_text();
    // The copy and the text are taken first; clearing then ensures that the sheet compared below
    // comes from the file and not from what fill() left behind.
    clear_answer_sheet();
    EXPECT_EQ(load_text(text), "");
    EXPECT_TRUE(same_sheet(before, answer_sheet)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Sheets, RoundTrip, testing::ValuesIn(round_trip_cases),
                         NamedBy<&SheetCase::name>());

TEST_F(FreshState, TypedControlCharactersAreStoredAsSpacesAndReloadInStep) {
    // The tab and the 0x01 byte each become one space when the answer is typed in. The second
    // answer, set below, would land in the wrong place if the first one disturbed the line
    // structure.
    feed_input("uno\tdos\x01tres\n");
    captured_output([] { ask_demographic(0); });
    EXPECT_STREQ(answer_sheet.demographic[0], "uno dos tres");
    std::strcpy(answer_sheet.demographic[1], "segunda");
    AnswerSheet before = answer_sheet;
    std::string text   = saved_text();
    clear_answer_sheet();
    EXPECT_EQ(load_text(text), "");
    EXPECT_TRUE(same_sheet(before, answer_sheet));
}

// Builds the loader's range message. The character shown is the value plus '0', which recovers the
// byte read from the ratings line: 49 gives 'a' and -16 gives a space.
std::string range_message(int value, int low, int high, int assumed) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer,
                  "ERROR: La variable del archivo guardado %d ('%c') se encuentra por encima del "
                  "rango entre %d y %d! Asumiendo %d.\n",
                  value, '0' + value, low, high, assumed);
    return buffer;
}

const std::string unreadable_pick =
    "ERROR: No fue posible leer la variable del archivo guardado! Asumiendo 0.\n";

TEST_F(FreshState, AnotherDateIsNoticedAndTheFileStillLoads) {
    fill_varied_sheet();
    AnswerSheet before             = answer_sheet;
    std::vector<std::string> lines = lines_of(saved_text());
    // A differing date is a notice and not a reason to reject: the answers, ratings and picks must
    // still load in full.
    lines[0]                       = "Mayo 1, 2020";
    clear_answer_sheet();
    EXPECT_EQ(load_text(joined(lines)),
              "AVISO: La fecha del archivo guardado (Mayo 1, 2020) no corresponde con la fecha "
              "del programa (Junio 26, 2022).\n");
    EXPECT_TRUE(same_sheet(before, answer_sheet));
}

TEST_F(FreshState, OutOfRangeRatingsAndPicksAreClampedWithAMessage) {
    fill_varied_sheet();
    std::vector<std::string> lines = lines_of(saved_text());
    // A rating is the signed byte minus 48: '9' gives 9, 'a' gives 49, a space gives -16 and 0x82
    // gives -126 - 48 = -174. Values above 7 become 7 and negative ones 0.
    lines[28][0]                   = '9';
    lines[28][1]                   = 'a';
    lines[28][2]                   = ' ';
    lines[28][3]                   = '\x82'; // an accented letter: negative as a signed byte
    // Replaces the five characters " 1 14", the first pair, and leaves the second pair where it
    // was. The next line does the same to " 1 28".
    lines[29].replace(0, 5, " 15 -2");
    lines[30].replace(0, 5, " 29 -1");
    clear_answer_sheet();
    EXPECT_EQ(load_text(joined(lines)),
              range_message(9, 0, 7, 7) + range_message(49, 0, 7, 7) + range_message(-16, 0, 7, 0) +
                  range_message(0x82 - 256 - 48, 0, 7, 0) + range_message(15, 0, 14, 14) +
                  range_message(-2, 0, 14, 0) + range_message(29, 0, 28, 28) +
                  range_message(-1, 0, 28, 0));
    EXPECT_EQ(answer_sheet.ratings[0].current, 7);
    EXPECT_EQ(answer_sheet.ratings[0].past, 7);
    EXPECT_EQ(answer_sheet.ratings[1].current, 0);
    EXPECT_EQ(answer_sheet.ratings[1].past, 0);
    EXPECT_EQ(answer_sheet.ratings[2].current, 3); // the rest in step
    EXPECT_EQ(answer_sheet.aspiration_picks[0].current, 14);
    EXPECT_EQ(answer_sheet.aspiration_picks[0].past, 0);
    EXPECT_EQ(answer_sheet.aspiration_picks[1].current, 2);
    EXPECT_EQ(answer_sheet.trait_picks[0].current, 28);
    EXPECT_EQ(answer_sheet.trait_picks[0].past, 0);
}

TEST_F(FreshState, NumbersBeyondAnyRangeStopAtABillion) {
    fill_varied_sheet();
    std::vector<std::string> lines = lines_of(saved_text());
    // Numbers are held at plus or minus 1000000000 while being read, then clamped to 0..28, so the
    // message shows the billion instead of the digits in the file. The following field must still
    // read as 2.
    lines[30].replace(0, 5, " 2147483647 -99999999999");
    clear_answer_sheet();
    EXPECT_EQ(load_text(joined(lines)),
              range_message(1000000000, 0, 28, 28) + range_message(-1000000000, 0, 28, 0));
    EXPECT_EQ(answer_sheet.trait_picks[0].current, 28);
    EXPECT_EQ(answer_sheet.trait_picks[0].past, 0);
    EXPECT_EQ(answer_sheet.trait_picks[1].current, 2);
}

TEST_F(FreshState, ALineBreakAmongTheRatingsShiftsThemAndIsReported) {
    fill_varied_sheet();
    std::vector<std::string> lines = lines_of(saved_text());
    lines[28].insert(2, "\n");
    clear_answer_sheet();
    std::string messages = load_text(joined(lines));
    // The line feed is named, never printed as one.
    const std::string shifted = "ERROR: La variable del archivo guardado -38 ('\\n') se encuentra "
                                "por encima del rango entre 0 y 7! Asumiendo 0.\n";
    EXPECT_EQ(messages.substr(0, shifted.size()), shifted);
    EXPECT_EQ(answer_sheet.ratings[1].current, 0);
    EXPECT_EQ(answer_sheet.ratings[1].past, 2); // what was the current rating
}

// A damaged file's escape or bell would reach the terminal through the message.
TEST_F(FreshState, ControlBytesAmongTheRatingsAreShownAsEscapes) {
    fill_varied_sheet();
    std::vector<std::string> lines = lines_of(saved_text());
    lines[28][0]                   = '\x1B';
    lines[28][1]                   = '\a';
    clear_answer_sheet();
    EXPECT_EQ(load_text(joined(lines)),
              "ERROR: La variable del archivo guardado -21 ('\\x1B') se encuentra por encima del "
              "rango entre 0 y 7! Asumiendo 0.\n"
              "ERROR: La variable del archivo guardado -41 ('\\a') se encuentra por encima del "
              "rango entre 0 y 7! Asumiendo 0.\n");
}

TEST_F(FreshState, LongLinesAreCutToTheirFirstCharacters) {
    fill_varied_sheet();
    std::vector<std::string> lines = lines_of(saved_text());
    // 600 characters, of which the first 509 are kept; the other 91 must not spill into the next
    // answer.
    lines[1]                       = std::string(509, 'a') + std::string(91, 'b');
    lines.insert(lines.begin() + 3, std::string(1020, 'c') + "d" + std::string(479, 'e'));
    lines.erase(lines.begin() + 4); // the long line stands in for the third answer
    clear_answer_sheet();
    // The messages are ignored: the extra piece of the long line leaves the answers one line
    // behind, so what follows them is out of step too.
    load_text(joined(lines));
    EXPECT_EQ(std::string(answer_sheet.demographic[0]), std::string(509, 'a'));
    EXPECT_STREQ(answer_sheet.demographic[1], "respuesta 2");
    EXPECT_EQ(std::string(answer_sheet.demographic[2]), std::string(509, 'c'));
    // The 1,021st byte is lost, and the rest is read as the next line.
    EXPECT_EQ(std::string(answer_sheet.demographic[3]), std::string(479, 'e'));
    EXPECT_STREQ(answer_sheet.demographic[4], "respuesta 4");
}

TEST_F(FreshState, CarriageReturnsBeforeLineFeedsLoadTheSame) {
    fill_varied_sheet();
    AnswerSheet before = answer_sheet;
    std::string text;
    // Neither the date comparison nor the stored answers may see the carriage return; otherwise
    // there would be a date notice or answers ending in an extra byte.
    for (const std::string &line : lines_of(saved_text()))
        text += line + "\r\n";
    clear_answer_sheet();
    EXPECT_EQ(load_text(text), "");
    EXPECT_TRUE(same_sheet(before, answer_sheet));
}

TEST_F(FreshState, AnEmptyFileGivesAnEmptySheetAndAMessageForEveryField) {
    fill_varied_sheet();
    // The sheet is left full on purpose of the check: loading must overwrite the old values with
    // blanks and zeros. End of file reads as -1, and -1 - 48 = -49 explains the value in the 282
    // rating messages.
    std::string messages = load_text("");
    EXPECT_EQ(occurrences(messages, "AVISO: La fecha del archivo guardado () no corresponde"), 1);
    EXPECT_EQ(occurrences(messages, range_message(-49, 0, 7, 0)), 282);
    // 13 aspiration pairs and 5 trait pairs make 36 numbers, with one message per missing number.
    EXPECT_EQ(occurrences(messages, unreadable_pick), 36);
    AnswerSheet empty = {};
    EXPECT_TRUE(same_sheet(empty, answer_sheet));
}

TEST_F(FreshState, AFileCutAfterLine20KeepsWhatItHolds) {
    fill_varied_sheet();
    std::vector<std::string> lines = lines_of(saved_text());
    // Twenty lines are the date and 19 answers, so index 18 is the last answer present.
    lines.resize(20);
    clear_answer_sheet();
    std::string messages = load_text(joined(lines));
    EXPECT_STREQ(answer_sheet.demographic[18], "respuesta 19");
    EXPECT_STREQ(answer_sheet.demographic[19], "");
    EXPECT_EQ(answer_sheet.ratings[0].current, 0);
    EXPECT_EQ(occurrences(messages, range_message(-49, 0, 7, 0)), 282);
    EXPECT_EQ(occurrences(messages, unreadable_pick), 36);
}

TEST_F(FreshState, GarbageInAPickFieldCostsOnlyThatField) {
    fill_varied_sheet();
    std::vector<std::string> lines = lines_of(saved_text());
    // The whole run "x#?" counts as one bad field: one message, a 0, and reading goes on with the
    // next number, so the second pair is still {2, 13}.
    lines[29].replace(0, 5, " 1 x#?"); // the second field of the first position
    lines[30] = " 1 2 3 4 5 6 7 8 9";  // one number short at the end
    clear_answer_sheet();
    EXPECT_EQ(load_text(joined(lines)), unreadable_pick + unreadable_pick);
    EXPECT_EQ(answer_sheet.aspiration_picks[0].current, 1);
    EXPECT_EQ(answer_sheet.aspiration_picks[0].past, 0);
    EXPECT_EQ(answer_sheet.aspiration_picks[1].current, 2);
    EXPECT_EQ(answer_sheet.aspiration_picks[1].past, 13);
    EXPECT_EQ(answer_sheet.trait_picks[4].current, 9);
    EXPECT_EQ(answer_sheet.trait_picks[4].past, 0);
}

using SaveInPlace = InTemporaryDirectory;

TEST_F(SaveInPlace, ASaveReplacesTheFileWholeAndLeavesNothingElse) {
    fill_varied_sheet();
    ASSERT_TRUE(save_answers());
    // Changes the content between the saves, so the comparison below fails if the second save did
    // not replace the first.
    answer_sheet.ratings[0] = {2, 2};
    ASSERT_TRUE(save_answers());
    EXPECT_EQ(file_text(save_file_name), saved_text());
    // The save file must be the sole entry, so a helper file left behind by saving would fail
    // here.
    EXPECT_EQ(entries(), std::vector<std::string>{save_file_name});
}

TEST_F(SaveInPlace, ADirectoryInThePlaceOfTheFileMakesTheSaveFail) {
    ASSERT_TRUE(std::filesystem::create_directory(save_file_name));
    fill_varied_sheet();
    // The failure must be reported through the return value, and the directory must remain as the
    // only entry.
    EXPECT_FALSE(save_answers());
    EXPECT_EQ(entries(), std::vector<std::string>{save_file_name});
    // On some platforms fopen can open a directory for reading, so the null result is worth its
    // own check.
    EXPECT_EQ(open_for_reading(save_file_name), nullptr); // nor is it loaded as one
}

} // namespace
