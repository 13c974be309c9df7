// Shared test fixtures: a fresh answer sheet and program state for every test, typed
// input fed through standard input, console output captured as bytes, and a directory
// of its own for a test that writes files; on Linux and on Windows alike.
#pragma once

#include "model/sheet.h"
#include "model/state.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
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

// The lines of `text`, without their line feeds; a last line without one counts too.
inline std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Undoes the percent escapes of `text`, as a mail program decodes a mailto: body.
inline std::string percent_decoded(const std::string &text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Sets or removes an environment variable of the test process.
inline void set_variable(const char *name, const char *value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}
inline void unset_variable(const char *name) {
#ifdef _WIN32
    _putenv_s(name, ""); // an empty value removes it
#else
    unsetenv(name);
#endif
}

// A new path in the system's temporary folder, named after `prefix` and no other.
inline std::filesystem::path fresh_temporary_path(const char *prefix) {
    static std::mt19937_64 generator{std::random_device{}()};
    return std::filesystem::temp_directory_path() /
           (prefix + std::to_string(generator() & 0xFFFFFFFFFFFF));
}

// Replaces standard input with `text`, as if it had been typed.
inline void feed_input(const std::string &text) {
    std::string name = fresh_temporary_path("orva3-input-").string();
    std::FILE *file  = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    ASSERT_NE(std::freopen(name.c_str(), "rb", stdin), nullptr);
#ifndef _WIN32
    std::remove(name.c_str()); // an open file cannot be removed on Windows
#endif
}

// What `action` writes to standard output.
template <class Action> std::string captured_output(Action action) {
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    action();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// A stream whose every byte can be read back: a temporary file, bytes unchanged.
class ReadableStream {
  public:
    ReadableStream() : file_(std::tmpfile()) {}
    ~ReadableStream() {
        if (file_) std::fclose(file_);
    }
    ReadableStream(const ReadableStream &)            = delete;
    ReadableStream &operator=(const ReadableStream &) = delete;

    std::FILE *file() const { return file_; }

    // Everything written so far; writing then goes on at the end.
    std::string text() const {
        std::fflush(file_);
        std::fseek(file_, 0, SEEK_END);
        std::string bytes(static_cast<std::size_t>(std::ftell(file_)), '\0');
        std::rewind(file_);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file_));
        std::fseek(file_, 0, SEEK_END);
        return bytes;
    }

  private:
    std::FILE *file_;
};

class FreshState : public testing::Test {
  protected:
    void SetUp() override {
        clear_answer_sheet();
        reset_program_state();
        set_variable("ORVA3_CONSOLE", "cp437");
    }
};

// Each test runs in an empty directory of its own, where the program writes its files.
class InTemporaryDirectory : public FreshState {
  protected:
    void SetUp() override {
        FreshState::SetUp();
        directory = fresh_temporary_path("orva3-save-");
        ASSERT_TRUE(std::filesystem::create_directory(directory));
        previous = std::filesystem::current_path();
        std::filesystem::current_path(directory);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::error_code error;
        std::filesystem::remove_all(directory, error);
        ASSERT_FALSE(error) << error.message();
    }

    // The names in the directory, in no order.
    static std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // The file's text as a text-mode stream reads it (on Windows, each carriage return
    // and line feed as a line feed), or with `mode` "rb" its bytes.
    static std::string file_text(const char *name, const char *mode = "r") {
        std::FILE *file = std::fopen(name, mode);
        if (!file) return "(none)";
        std::string text;
        for (int c; (c = std::fgetc(file)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(file);
        return text;
    }

    std::filesystem::path directory;
    std::filesystem::path previous;
};
