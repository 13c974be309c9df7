// Shared test fixtures: a fresh answer sheet and program state for every test, typed
// input fed through standard input, and console output captured as bytes.
#pragma once

#include "model/sheet.h"
#include "model/state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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
