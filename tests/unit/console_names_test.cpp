// Names in the console: file names, paths and arguments are UTF-8 on every system, and
// where the console carries code page 437 bytes they are shown in their closest forms;
// the receiving side's UTF-8 reaches a redirected stream unchanged.
#include "support.h"

#include "platform/console.h"
#include "text/cp437.h"

#include <string>

namespace {

// Nothing is lost that the code page holds, and a short buffer cuts between characters.
TEST(SystemText, ConvertsToCodePage437ForShowing) {
    struct {
        const char *text;
        std::size_t capacity;
        std::string shown;
    } const cases[] = {
        {"/home/jos\xC3\xA9/a\xC3\xB1o", 64, "/home/josé/año"_cp437},
        {"euro \xE2\x82\xAC, raw \xFF",  64, "euro EUR, raw ?"       },
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",           64, "Lódz"_cp437           },
        {"ab\xC3\xA9",                   4,  "abé"_cp437            },
        {"ab\xC3\xA9",                   3,  "ab"                    },
        {"",                             1,  ""                      },
    };
    for (const auto &c : cases) {
        char out[64];
        std::size_t length = system_text_to_cp437(c.text, out, c.capacity);
        EXPECT_EQ(std::string(out), c.shown) << c.text;
        EXPECT_EQ(length, c.shown.size()) << c.text;
    }
}

// With the bytes going out unchanged (a redirected stream, ORVA3_CONSOLE=cp437), a
// message's own text stays code page 437 and its names take their code page 437 forms.
TEST_F(FreshState, NamesTakeTheirCodePage437FormsWhereTheBytesGoUnchanged) {
    EXPECT_EQ(captured_output([] {
                  console_printf_names("AVISO: en ñ %s y %d.\n"_cp437,
                                       "C:\\\xC5\x81ukasz\\a\xC3\xB1o.sav", 5);
              }),
              "AVISO: en ñ C:\\Lukasz\\año.sav y 5.\n"_cp437);
    testing::internal::CaptureStderr();
    console_error_printf_names("orva3: %s\n", "\xC5\x81\xC3\xB3"
                                              "d\xC5\xBA.sav");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "orva3: Lódz.sav\n"_cp437);
}

// A file's name can hold anything; shown raw, an escape or a bell would reach the
// terminal (`orva3 $'x\e]0;TITLE\a.sav'` retitled the window).
TEST_F(FreshState, NamesShowTheirControlCharactersAsEscapes) {
    for (const char *console : {"cp437", ""}) {
        set_variable("ORVA3_CONSOLE", console);
        EXPECT_EQ(captured_output([] {
                      console_printf_names("AVISO: %s y 100%%\n", "x\x1B]0;T\x07\t\x7F.sav");
                  }),
                  "AVISO: x\\x1B]0;T\\a\\t\\x7F.sav y 100%\n")
            << console;
    }
}

TEST_F(FreshState, Utf8OutputReachesARedirectedStreamUnchanged) {
    const std::string table = "\xEF\xBB\xBF"
                              "archivo;nombre\na\xC3\xB1o.sav;\xC5\x81ukasz\n";
    EXPECT_EQ(captured_output([&] { write_utf8_output(stdout, table.data(), table.size()); }),
              table);
    testing::internal::CaptureStderr();
    write_cp437_as_utf8(stderr, "año: ¿sí?\n"_cp437);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a\xC3\xB1o: \xC2\xBFs\xC3\xAD?\n");
}

} // namespace
