// Commands as the system's shell reads them. A POSIX shell: the program's name is a
// path when it holds a slash, and a word that the shell would split or read specially
// goes into single quotes, which it takes literally, or, when it holds a control
// character, into $'...', which takes escapes. The command prompt: a path holds a
// backslash or a slash (a double-clicked program gets its whole path), and a word with a
// space or a sign the prompt reads itself goes into double quotes.
#include "platform/command_line.h"
#include "support.h"

namespace {

struct PathCase {
    const char *program;
    bool path;
};

struct WordCase {
    const char *word;
    const char *typed;
};

// clang-format off
#ifdef _WIN32
const PathCase path_cases[] = {
    {"orva3",                        false},
    {"orva3.exe",                    false},
    {".\\orva3",                     true },
    {"C:\\Users\\Ana\\orva3.exe",    true },
    {"build/orva3",                  true },
};

const WordCase word_cases[] = {
    {"orva3-2.bak",                     "orva3-2.bak"                          },
    {"C:\\Users\\Ana\\orva3.exe",       "C:\\Users\\Ana\\orva3.exe"            },
    {"C:\\Program Files\\orva3.exe",    "\"C:\\Program Files\\orva3.exe\""     },
    {"a&b.sav",                         "\"a&b.sav\""                          },
    {"(copia).sav",                     "\"(copia).sav\""                      },
    {"",                                "\"\""                                 },
};
#else
const PathCase path_cases[] = {
    {"orva3",                        false},
    {"orva3_sanitized",              false},
    {"build/orva3",                  true },
    {"./orva3",                      true },
    {"/usr/bin/orva3",               true },
    {"C:\\orva3\\orva3",             false}, // a backslash is an ordinary character here
};

const WordCase word_cases[] = {
    {"orva3-2.bak",                     "orva3-2.bak"                          },
    {"dir/x_1,2+3@4%5=6:7.sav",         "dir/x_1,2+3@4%5=6:7.sav"              },
    {"Jos\xC3\xA9.sav",                 "Jos\xC3\xA9.sav"                      }, // UTF-8 letters need nothing
    {"mis respuestas.sav",              "'mis respuestas.sav'"                 },
    {"a$b`c\\d\"e*f?g;h&i|j",           "'a$b`c\\d\"e*f?g;h&i|j'"              },
    {"~/x.sav",                         "'~/x.sav'"                            },
    {"O'Brien.sav",                     "'O'\\''Brien.sav'"                    },
    {"",                                "''"                                   },
    // Control characters cannot stand inside single quotes: $'...' takes escapes.
    {"x\x1B]0;T\x07.sav",                "$'x\\x1B]0;T\\a.sav'"                  },
    {"a'b\\c\td",                       "$'a\\'b\\\\c\\td'"                     },
};
#endif
// clang-format on

TEST(ShellWords, AProgramStartedByAPathIsTold) {
    for (const PathCase &c : path_cases)
        EXPECT_EQ(started_by_path(c.program), c.path) << c.program;
}

TEST(ShellWords, QuotesWhatTheShellWouldReadItself) {
    for (const WordCase &c : word_cases) {
        char out[64];
        EXPECT_TRUE(shell_word(c.word, out, sizeof out)) << c.word;
        EXPECT_STREQ(out, c.typed) << c.word;
    }
}

TEST(ShellWords, AWordThatDoesNotFitLeavesNothing) {
    char out[12];
    EXPECT_FALSE(shell_word("mis respuestas.sav", out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(shell_word("orva3-2.bak", out, sizeof out));
    EXPECT_STREQ(out, "orva3-2.bak");
}

} // namespace
