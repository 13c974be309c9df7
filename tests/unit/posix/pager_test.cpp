// The pager for the text report: PAGER split into words, the order PAGER, less, more,
// only a pager that cannot start gives way to the next, and nothing at all is started
// unless both standard input and output are a terminal. Each case runs with standard
// input and output on a pseudo-terminal and a PATH holding only the case's scripts.
#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Checks split_command on its own from a table of strings, and show_with_pager by letting it start
// real shell scripts. The scripts made by pager() append their name and arguments to a log, which
// shows which of them ran and in what order, or that none did. PATH and PAGER belong to the whole
// process: the fixture sets them aside before a test and puts them back after it. Scripts have to
// be written before show is called, and the log read after it.
struct SplitCase {
    const char *name;
    std::string command;
    std::vector<std::string> words; // empty: the command is refused
};

// The last two cases stand on either side of the limit: fourteen words and the file name make
// fifteen strings with a null after them, while a fifteenth word refuses the whole command instead
// of dropping a word.
const SplitCase split_cases[] = {
    {"OneWord",             "less",                          {"less", "orva3.txt"}                                                              },
    {"OptionsAtSpaces",     "less -R  --quiet ",             {"less", "-R", "--quiet", "orva3.txt"}                                             },
    {"LeadingSpaces",       "   more",                       {"more", "orva3.txt"}                                                              },
    {"TabsAreNoSeparators", "a\tb",                          {"a\tb", "orva3.txt"}                                                              },
    {"Empty",               "",                              {}                                                                                 },
    {"OnlySpaces",          "    ",                          {}                                                                                 },
    {"FourteenWordsFit",
     "p 1 2 3 4 5 6 7 8 9 a b c d",                          {"p", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "orva3.txt"}},
    {"FifteenWordsDoNot",   "p 1 2 3 4 5 6 7 8 9 a b c d e", {}                                                                                 },
};

class SplitCommand : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommand, WordsAtSpacesThenTheFile) {
    std::string text = GetParam().command;
    char *words[command_words_capacity];
    int count = split_command(text.data(), "orva3.txt", words);
    std::vector<std::string> got;
    for (int k = 0; k < count; k++)
        got.push_back(words[k]);
    EXPECT_EQ(got, GetParam().words);
    if (count > 0) {
        EXPECT_EQ(words[count], nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, SplitCommand, testing::ValuesIn(split_cases),
                         [](const testing::TestParamInfo<SplitCase> &info) {
                             return std::string(info.param.name);
                         });

// A file that is not there reads as an empty string, which is what an empty log means to the
// tests: no script has written to it.
std::string read_file(const std::string &path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A directory of scripts that stands as the whole PATH, and standard input and output
// moved onto a pseudo-terminal while a pager is shown.
class PagerTest : public testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/orva3-pager-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        for (const char *variable : {"PATH", "PAGER", "LESS", "LESSCHARSET"}) {
            const char *value = std::getenv(variable);
            saved.push_back({variable, value ? value : "", value != nullptr});
        }
        setenv("PATH", dir.c_str(), 1);
        for (const char *variable : {"PAGER", "LESS", "LESSCHARSET"})
            unsetenv(variable);
    }

    void TearDown() override {
        for (const Saved &s : saved)
            if (s.was_set)
                setenv(s.name, s.value.c_str(), 1);
            else
                unsetenv(s.name);
        // Has to come after the loop: the shell finds rm through PATH, which until then holds only
        // the scripts.
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    // A pager that logs its name and arguments, then exits with `status`.
    void pager(const std::string &name, int status) {
        std::string path = dir + "/" + name;
        std::ofstream(path) << "#!/bin/sh\necho \"${0##*/} $*\" >> '" << dir << "/log'\nexit "
                            << status << "\n";
        chmod(path.c_str(), 0755);
    }

    std::string log() { return read_file(dir + "/log"); }

    // show_with_pager with standard input and output on a new pseudo-terminal when
    // `on_terminal`, on a file otherwise.
    bool show(bool on_terminal) {
        int controller = -1, terminal = -1;
        if (on_terminal) {
            EXPECT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
        } else {
            terminal = open((dir + "/not-a-terminal").c_str(), O_RDWR | O_CREAT, 0600);
        }
        std::fflush(stdout);
        int old_in = dup(0), old_out = dup(1);
        dup2(terminal, 0);
        dup2(terminal, 1);
        bool shown = show_with_pager("orva3.txt", "");
        std::fflush(stdout);
        dup2(old_in, 0);
        dup2(old_out, 1);
        close(old_in);
        close(old_out);
        close(terminal);
        if (controller >= 0) close(controller);
        return shown;
    }

    struct Saved {
        const char *name;
        std::string value;
        bool was_set;
    };
    std::vector<Saved> saved;
    std::string dir;
};

struct ChoiceCase {
    const char *name;
    const char *pager_variable; // null: PAGER unset
    std::vector<std::pair<std::string, int>> scripts;
    bool shown;
    std::string log;
};

// clang-format off
const ChoiceCase choice_cases[] = {
    {"PagerWithItsOptions",     "mine -R  -X", {{"mine", 0}, {"less", 0}}, true,  "mine -R -X orva3.txt\n"},
    {"PagerThatCannotStart",    "missing -R",  {{"less", 0}},              true,  "less orva3.txt\n"      },
    {"LessBeforeMore",          nullptr,       {{"less", 0}, {"more", 0}}, true,  "less orva3.txt\n"      },
    {"MoreWithoutLess",         nullptr,       {{"more", 0}},              true,  "more orva3.txt\n"      },
    {"EmptyPagerIsUnset",       "",            {{"less", 0}},              true,  "less orva3.txt\n"      },
    {"SpacesOnlyPagerIsUnset",  "   ",         {{"less", 0}},              true,  "less orva3.txt\n"      },
    {"FailingPagerEndsTheTry",  "mine",        {{"mine", 1}, {"less", 0}}, false, "mine orva3.txt\n"      },
    {"FailingLessEndsTheTry",   nullptr,       {{"less", 2}, {"more", 0}}, false, "less orva3.txt\n"      },
    {"NoPagerAtAll",            "missing",     {},                         false, ""                      },
};
// clang-format on

class PagerChoice : public PagerTest, public testing::WithParamInterface<ChoiceCase> {};

// A null pager_variable leaves PAGER unset, as SetUp left it. With "missing -R" less is started
// without the -R, so the log reads "less orva3.txt". With "mine" ending in 1, show gives false and
// the log has no line for less: a pager that has started is not replaced by the next.
TEST_P(PagerChoice, FirstPagerThatStartsDecides) {
    const ChoiceCase &c = GetParam();
    if (c.pager_variable) setenv("PAGER", c.pager_variable, 1);
    for (const auto &[name, status] : c.scripts)
        pager(name, status);
    EXPECT_EQ(show(true), c.shown);
    EXPECT_EQ(log(), c.log);
}

INSTANTIATE_TEST_SUITE_P(Choices, PagerChoice, testing::ValuesIn(choice_cases),
                         [](const testing::TestParamInfo<ChoiceCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(PagerTest, NothingStartsWithoutATerminal) {
    setenv("PAGER", "mine", 1);
    pager("mine", 0);
    // Both scripts could run and would write a line, so an empty log proves that neither was
    // started.
    pager("less", 0);
    EXPECT_FALSE(show(false));
    EXPECT_EQ(log(), "");
}

TEST_F(PagerTest, PagerKilledBySignalIsAFailure) {
    setenv("PAGER", "mine", 1);
    // Written by hand because pager() makes scripts that exit by themselves. This one writes no
    // log line, so the empty log shows that less was not tried after it.
    std::ofstream(dir + "/mine") << "#!/bin/sh\nkill -TERM $$\n";
    chmod((dir + "/mine").c_str(), 0755);
    pager("less", 0);
    EXPECT_FALSE(show(true));
    EXPECT_EQ(log(), "");
}

struct CharsetCase {
    const char *name;
    const char *less;        // LESS, or null
    const char *lesscharset; // LESSCHARSET, or null
    const char *seen;        // LESSCHARSET as the pager sees it
};

// clang-format off
const CharsetCase charset_cases[] = {
    //  name                   LESS    LESSCHARSET  seen
    {"NeitherSetIsUtf8",       nullptr, nullptr,    "utf-8"  },
    {"ThePersonsCharsetStays", nullptr, "latin1",   "latin1" },
    {"ThePersonsLessOptions",  "-R",    nullptr,    "unset"  },
};
// clang-format on

class PagerCharset : public PagerTest, public testing::WithParamInterface<CharsetCase> {};

// The report is UTF-8; a locale the system lacks would make less show its accented
// letters as codes.
TEST_P(PagerCharset, LessIsToldTheReportsCharsetUnlessThePersonChoseOne) {
    const CharsetCase &c = GetParam();
    if (c.less) setenv("LESS", c.less, 1);
    if (c.lesscharset) setenv("LESSCHARSET", c.lesscharset, 1);
    std::ofstream(dir + "/less") << "#!/bin/sh\necho \"${LESSCHARSET-unset}\" >> '" << dir
                                 << "/log'\n";
    chmod((dir + "/less").c_str(), 0755);
    EXPECT_TRUE(show(true));
    EXPECT_EQ(log(), std::string(c.seen) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Settings, PagerCharset, testing::ValuesIn(charset_cases),
                         [](const testing::TestParamInfo<CharsetCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
