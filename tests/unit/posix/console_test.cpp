// The console layer: typed UTF-8 becomes code page 437 (a plain form for what it
// lacks, "?" for what has none), lines are cut at 509 characters without spilling into the next
// read, and output, names among it, is shown as UTF-8 unless the raw mode is asked for.
#include "../support.h"
#include "platform/console.h"
#include "text/cp437.h"

namespace {

// One row of the conversion table. The test body adds the line feed itself, so a line feed inside
// a row would end the line early and break the check on the read that follows.
struct InputCase {
    const char *name;
    std::string typed; // one line, without its line feed
    // Code page 437 bytes, one for each character: "é" is two bytes in typed and one here.
    std::string stored;
    // Dropped invisible characters, joined accents and a no-break space turned into a space leave
    // this false; a lost accent ("Á" to "A"), a plain form or a "?" makes it true.
    bool changed; // stored otherwise than it looked when typed
};

// clang-format off
const InputCase input_cases[] = {
    {"accented letters",                 "Per\xC3\xBA \xC2\xBFs\xC3\xAD? \xC3\xB1", "Perú ¿sí? ñ"_cp437,        false},
    {"a box-drawing character",          "\xE2\x95\x94",                            "╔"_cp437,                 false},
    {"a plain form of three characters", "euro \xE2\x82\xAC yen",                   "euro EUR yen",            true },
    {"capitals the code page lacks",     "\xC3\x81lvaro \xC3\x8D\xC3\xB1iguez",     "Alvaro Iñiguez"_cp437,    true },
    {"letters pasted decomposed",        "Jose\xCC\x81 N\xCC\x83" "an\xCC\x83" "u\xCC\x88", "José Ñañü"_cp437, false},
    {"a decomposed letter the code page lacks", "A\xCC\x81lvaro",                    "Alvaro",                  true },
    {"a mark that joins no letter",      "\xCC\x81" "a q\xCC\x81",                    "a q",                     true },
    {"a second mark on a joined letter", "e\xCC\x81\xCC\x88",                       "é"_cp437,                 true },
    {"a mark after an invisible joiner", "e\xE2\x80\x8D\xCC\x81",                   "é"_cp437,                 false},
    {"invisible characters",             "Jos\xC3\xA9 \xE2\x80\x8Bya\xEF\xBB\xBF",      "José ya"_cp437,           false},
    {"pasted quotes and a dash",
     "\xE2\x80\x9C"
     "comillas\xE2\x80\x9D \xE2\x80\x94 s\xC3\xAD",                              "\"comillas\" - sí"_cp437, true },
    {"a typographic apostrophe",         "O\xE2\x80\x99" "Brien",                     "O'Brien",                 true },
    {"a no-break space",                 "10\xC2\xA0kg",                             "10 kg",                   false},
    {"no plain form: another script",    "\xD0\x96 \xE4\xB8\xAD",                    "? ?",                     true },
    {"a four-byte character",            "a\xF0\x9F\x98\x80z",                       "a?z",                     true },
    {"a stray continuation byte",        "a\x80z",                                   "a?z",                     true },
    {"a lead byte without continuation", "a\xC3z",                                   "a?z",                     true },
    {"an overlong form",                 "a\xC0\x80z",                               "a?z",                     true },
    {"a surrogate",                      "a\xED\xA0\x80z",                           "a?z",                     true },
    {"a sequence cut by the line end",   "ab\xE2\x82",                               "ab?",                     true },
    {"Latin-1 bytes typed raw",          "Perú"_latin1,                              "Per?",                    true },
    {"a question mark typed",            "\xC2\xBFs\xC3\xAD?",                         "¿sí?"_cp437,               false},
};
// clang-format on

class ConsoleInput : public FreshState, public testing::WithParamInterface<InputCase> {};

TEST_P(ConsoleInput, ConvertsUtf8ToCodePage437) {
    // The value "cp437" would turn the conversion off.
    unsetenv("ORVA3_CONSOLE");
    // The second line shows that the first read stops at its line feed, even after a sequence cut
    // short: in "ab\xE2\x82" the missing third byte must not be taken from the line feed.
    feed_input(GetParam().typed + "\nnext\n");
    char line[510];
    bool cut;
    // Starts as the opposite of what the row expects, so a read that never sets the flag fails.
    bool changed = !GetParam().changed;
    ASSERT_TRUE(console_read_line(line, sizeof line, cut, &changed));
    EXPECT_EQ(std::string(line), GetParam().stored) << GetParam().name;
    EXPECT_EQ(changed, GetParam().changed) << GetParam().name;
    // After a changed line the flag still holds true, so this read has to clear it: it speaks for
    // one line, not for all input so far.
    ASSERT_TRUE(console_read_line(line, sizeof line, cut, &changed));
    EXPECT_STREQ(line, "next");
    EXPECT_FALSE(changed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsoleInput, testing::ValuesIn(input_cases),
                         NamedBy<&InputCase::name>());

TEST_F(FreshState, LongLinesKeep509CharactersAndDropTheRest) {
    // The first pass is raw; in the second the variable is set but empty, which converts just as
    // an unset one does.
    for (const char *mode : {"cp437", ""}) {
        setenv("ORVA3_CONSOLE", mode, 1);
        std::string accented;
        for (int i = 0; i < 600; i++)
            accented += "\xC3\xA1"; // 600 times á
        // Two overlong lines in a row: if the rest of the first were kept, the second read would
        // return more of it instead of the letters b.
        feed_input(accented + "\n" + std::string(2000, 'b') + "\nnext\n");
        char line[510];
        bool cut;
        // The line is 1,200 bytes. Raw, its first 509 bytes are 254 whole letters and the lead
        // byte of the next; converted, 509 letters are stored from 1,018 bytes.
        ASSERT_TRUE(console_read_line(line, sizeof line, cut));
        // Raw, the limit counts bytes; converted, it counts characters.
        std::string expected = *mode ? accented.substr(0, 509) : std::string(509, '\xA0');
        EXPECT_EQ(std::string(line), expected) << "mode " << mode;
        ASSERT_TRUE(console_read_line(line, sizeof line, cut));
        EXPECT_EQ(std::string(line), std::string(509, 'b'));
        ASSERT_TRUE(console_read_line(line, sizeof line, cut));
        EXPECT_STREQ(line, "next");
        // The line feed after "next" ends that line and does not start an empty one.
        EXPECT_FALSE(console_read_line(line, sizeof line, cut));
    }
}

// Nothing here sets ORVA3_CONSOLE, so the raw mode must already be in force when the body starts.
TEST_F(FreshState, RawModeKeepsTheBytesAndALastLineWithoutLineFeedCounts) {
    // The same letter ú in both encodings: conversion would make the lone A3 a "?" and join C3 BA
    // into one byte, so either change would show. The carriage return stays too, as only the line
    // feed is taken off.
    feed_input("Per\xA3\xC3\xBA\r\nlast");
    char line[510];
    bool cut;
    ASSERT_TRUE(console_read_line(line, sizeof line, cut));
    EXPECT_EQ(std::string(line), "Per\xA3\xC3\xBA\r");
    ASSERT_TRUE(console_read_line(line, sizeof line, cut));
    EXPECT_STREQ(line, "last");
    EXPECT_FALSE(console_read_line(line, sizeof line, cut));
}

TEST_F(FreshState, OutputIsUtf8UnlessRaw) {
    // In code page 437 these bytes are ó, a light shade and a no-break space, which take two,
    // three and two bytes in UTF-8. It is an array, not a pointer, so that sizeof below gives its
    // length.
    const char shown[] = "Versi\xA2n \xB0 \xFF!";
    unsetenv("ORVA3_CONSOLE");
    EXPECT_EQ(captured_output([&] { console_printf("%s", shown); }),
              "Versi\xC3\xB3n \xE2\x96\x91 \xC2\xA0!");
    setenv("ORVA3_CONSOLE", "cp437", 1);
    // The length leaves out the terminating null, which would otherwise be written as well.
    EXPECT_EQ(captured_output([&] { console_write(shown, sizeof shown - 1); }), shown);
}

// A name reaches a UTF-8 terminal with every character it has, those that code page 437
// lacks too; only a byte that is no UTF-8 shows as "?".
TEST_F(FreshState, NamesKeepTheirCharactersOnAUtf8Terminal) {
    unsetenv("ORVA3_CONSOLE");
    EXPECT_EQ(captured_output([] {
                  // Two encodings meet in one call: the format is code page 437, the name UTF-8.
                  // Read as code page 437, the two bytes of Ł would come out as a box character
                  // and ü. F1 starts a UTF-8 sequence that the "o" does not continue, so it alone
                  // becomes "?".
                  console_printf_names("En ñ: %s.\n"_cp437, "/home/\xC5\x81ukasz/a\xF1o.sav");
              }),
              "En \xC3\xB1: /home/\xC5\x81ukasz/a?o.sav.\n");
    testing::internal::CaptureStderr();
    // The literal is split because "d" is a hexadecimal digit and would be read as part of the
    // escape before it.
    console_error_printf_names("orva3: %s\n", "\xC5\x81\xC3\xB3"
                                              "d\xC5\xBA.sav");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "orva3: \xC5\x81\xC3\xB3"
                                                      "d\xC5\xBA.sav\n");
}

} // namespace
