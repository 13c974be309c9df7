// Shared test fixtures: a fresh answer sheet and program state for every test, typed
// input fed through standard input, and console output captured as bytes.
#pragma once

#include "model/sheet.h"
#include "model/state.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// A parameterised test's name made from a case's text, readable and the same on every
// run: letters and digits kept, a space or a hyphen as "_", the signs of the command
// words by name, any other byte as "x" and its two hexadecimal digits; "empty" for an
// empty text.
inline std::string case_name(const std::string &text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string name;
    for (unsigned char c : text) {
        if (std::isalnum(c))
            name += static_cast<char>(c);
        else if (c == ' ' || c == '-')
            name += '_';
        else if (c == '~')
            name += "Tilde";
        else if (c == '/')
            name += "Slash";
        else if (c == '+')
            name += "Plus";
        else
            name += std::string("x") + hex[c >> 4] + hex[c & 0x0F];
    }
    return name.empty() ? "empty" : name;
}

// Names each case of a parameterised test by the case's `field`.
template <auto field> struct NamedBy {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case> &info) const {
        return case_name(info.param.*field);
    }
};

// Replaces standard input with `text`, as if it had been typed.
inline void feed_input(const std::string &text) {
    char name[] = "/tmp/orva3-input-XXXXXX";
    int fd      = mkstemp(name);
    ASSERT_GE(fd, 0);
    std::FILE *file = fdopen(fd, "w");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    ASSERT_NE(std::freopen(name, "r", stdin), nullptr);
    std::remove(name);
}

// What `action` writes to standard output.
template <class Action> std::string captured_output(Action action) {
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    action();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

class FreshState : public testing::Test {
  protected:
    void SetUp() override {
        clear_answer_sheet();
        reset_program_state();
        setenv("ORVA3_CONSOLE", "cp437", 1);
    }
};

// Each test runs in an empty directory of its own, where the program writes its files.
class InTemporaryDirectory : public FreshState {
  protected:
    void SetUp() override {
        FreshState::SetUp();
        char name[] = "/tmp/orva3-save-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        directory = name;
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(name), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(previous), 0);
        std::string command = "rm -rf '" + directory + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // The names in the directory, in no order.
    static std::vector<std::string> entries() {
        std::vector<std::string> names;
        DIR *dir = opendir(".");
        while (dirent *entry = readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, ".."))
                names.push_back(entry->d_name);
        closedir(dir);
        return names;
    }

    static std::string file_text(const char *name) {
        std::FILE *file = std::fopen(name, "r");
        if (!file) return "(none)";
        std::string text;
        for (int c; (c = std::fgetc(file)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(file);
        return text;
    }

    std::string directory;
    char previous[4096];
};

// Runs `action` with files limited to `bytes`: a write past the limit fails as on a
// full disk, instead of stopping the process.
template <class Action> void with_file_size_limit(rlim_t bytes, Action action) {
    rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small         = before;
    small.rlim_cur       = bytes;
    sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    action();
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, handler);
}
