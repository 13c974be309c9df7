// The desktop opener, run against small scripts made for each test: the target arrives
// as one argument untouched by any shell, the exit status decides, a viewer that keeps
// running does not hold the program up, and without a desktop nothing is started.
#include "platform/opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

// Runs each test in a directory of its own, with the environment variables that the
// opener reads saved and put back afterwards.
class OpenerTest : public testing::Test {
  protected:
    std::string dir;
    std::string previous_dir;
    static constexpr const char *variables[] = {"ORVA3_OPENER", "DISPLAY", "WAYLAND_DISPLAY",
                                                "PATH"};
    std::string saved[4];
    bool was_set[4] = {};

    void SetUp() override {
        char name[] = "/tmp/orva3-opener-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir          = name;
        char *cwd    = getcwd(nullptr, 0);
        previous_dir = cwd;
        std::free(cwd);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        for (int k = 0; k < 4; k++) {
            const char *value = std::getenv(variables[k]);
            was_set[k]        = value != nullptr;
            if (value) saved[k] = value;
        }
    }

    void TearDown() override {
        for (int k = 0; k < 4; k++)
            if (was_set[k])
                setenv(variables[k], saved[k].c_str(), 1);
            else
                unsetenv(variables[k]);
        ASSERT_EQ(chdir(previous_dir.c_str()), 0);
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    // Writes an executable script `name` into the test's directory; returns its path.
    std::string script(const std::string &name, const std::string &body) {
        std::string path = dir + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
        return path;
    }

    // A script that records how many arguments it got, the first one and its streams.
    std::string recorder(const std::string &name, int status) {
        return script(name, "printf '%s\\n' \"$#\" > '" + dir + "/count'\n" +
                                "printf '%s' \"$1\" > '" + dir + "/argument'\n" +
                                "streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n" +
                                "printf '%s\\n' \"$streams\" > '" + dir + "/streams'\n" + "exit " +
                                std::to_string(status));
    }

    void use_opener(const std::string &path) { setenv("ORVA3_OPENER", path.c_str(), 1); }
};

TEST_F(OpenerTest, TargetArrivesAsOneArgumentByteForByte) {
    use_opener(recorder("opener", 0));
    const char *targets[] = {
        "orva3.htm",
        "\"; touch PWNED; \"",
        "$(touch PWNED)",
        "`touch PWNED`",
        "a;touch PWNED|touch PWNED&",
        "  two  spaces and 'quotes' ",
        "*",
        "mailto:r@example.org?subject=a%20b&body=x%0Ay",
        "-n",
    };
    for (const char *target : targets) {
        std::remove((dir + "/count").c_str());
        EXPECT_TRUE(open_with_desktop(target)) << target;
        EXPECT_EQ(read_file(dir + "/count"), "1\n") << target;
        EXPECT_EQ(read_file(dir + "/argument"), target);
        EXPECT_EQ(read_file(dir + "/streams"), "/dev/null\n/dev/null\n/dev/null\n") << target;
        EXPECT_FALSE(exists(dir + "/PWNED")) << target;
    }
}

TEST_F(OpenerTest, OnlyExitStatusZeroIsSuccess) {
    use_opener(recorder("fails", 1));
    EXPECT_FALSE(open_with_desktop("orva3.htm"));
    EXPECT_EQ(read_file(dir + "/argument"), "orva3.htm");

    use_opener(script("killed", "kill -TERM $$"));
    EXPECT_FALSE(open_with_desktop("orva3.htm"));

    use_opener(dir + "/missing");
    EXPECT_FALSE(open_with_desktop("orva3.htm"));

    std::ofstream(dir + "/not-executable") << "#!/bin/sh\nexit 0\n";
    use_opener(dir + "/not-executable");
    EXPECT_FALSE(open_with_desktop("orva3.htm"));
}

// A viewer that stays open counts as opened once the wait is over; it runs in a
// session of its own and is left running.
TEST_F(OpenerTest, LongRunningViewerIsSuccessWithoutWaiting) {
    use_opener(script("viewer", "echo $$ > '" + dir + "/pid'\nexec sleep 30"));
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(open_with_desktop("orva3.htm", 300));
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::seconds(5));

    pid_t viewer = static_cast<pid_t>(std::atol(read_file(dir + "/pid").c_str()));
    ASSERT_GT(viewer, 0);
    EXPECT_EQ(kill(viewer, 0), 0) << "the viewer should still be running";
    EXPECT_EQ(getsid(viewer), viewer);
    kill(viewer, SIGTERM);
}

// Without a graphical desktop xdg-open is never started: it would run a text browser
// in the terminal. With one, xdg-open is looked up on the PATH.
TEST_F(OpenerTest, XdgOpenOnlyWithADesktop) {
    recorder("xdg-open", 0);
    unsetenv("ORVA3_OPENER");
    setenv("PATH", dir.c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(open_with_desktop("orva3.htm"));
    EXPECT_FALSE(exists(dir + "/count"));

    setenv("WAYLAND_DISPLAY", "", 1);
    EXPECT_FALSE(open_with_desktop("orva3.htm"));
    EXPECT_FALSE(exists(dir + "/count"));

    setenv("DISPLAY", ":99", 1);
    EXPECT_TRUE(open_with_desktop("orva3.htm"));
    EXPECT_EQ(read_file(dir + "/argument"), "orva3.htm");
}

} // namespace
