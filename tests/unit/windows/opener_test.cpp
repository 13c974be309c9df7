// The desktop opener on Windows with ORVA3_OPENER set: the recording opener built beside
// these tests gets the target as its one argument through the command line's quoting,
// its exit status decides, and a viewer that keeps running does not hold the program up.
#include "../support.h"
#include "platform/opener.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <windows.h>

namespace {

// The recording opener, beside this program.
std::string recording_opener() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return (std::filesystem::path(std::string(path, length)).parent_path() / "recording_opener.exe")
        .string();
}

std::string log_text() {
    std::FILE *file = std::fopen("opener.log", "rb");
    if (!file) return "(none)";
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    std::remove("opener.log");
    return text;
}

class OpenerTest : public InTemporaryDirectory {
  protected:
    void SetUp() override {
        InTemporaryDirectory::SetUp();
        ASSERT_TRUE(std::filesystem::exists(recording_opener())) << recording_opener();
        set_variable("ORVA3_OPENER", recording_opener().c_str());
    }
    void TearDown() override {
        for (const char *name : {"ORVA3_OPENER", "ORVA3_OPENER_STATUS", "ORVA3_OPENER_SECONDS"})
            unset_variable(name);
        InTemporaryDirectory::TearDown();
    }
};

TEST_F(OpenerTest, TargetArrivesAsOneArgumentByteForByte) {
    const char *targets[] = {
        "orva3.htm",
        "  two  spaces and 'quotes' ",
        "a \"quoted\" word",
        "trailing backslash\\",
        "back\\\\slashes \\\" and \\\\\"",
        "%PATH% & | < > ^ !",
        "*.htm",
        "",
        "mailto:r@example.org?subject=a%20b&body=x%0Ay",
    };
    for (const char *target : targets) {
        EXPECT_TRUE(open_with_desktop(target)) << target;
        EXPECT_EQ(log_text(), std::string("1\n") + target + "\n");
    }
}

TEST_F(OpenerTest, OnlyExitStatusZeroIsSuccess) {
    set_variable("ORVA3_OPENER_STATUS", "1");
    EXPECT_FALSE(open_with_desktop("orva3.htm"));
    EXPECT_EQ(log_text(), "1\norva3.htm\n");

    set_variable("ORVA3_OPENER", (directory / "missing.exe").string().c_str());
    EXPECT_FALSE(open_with_desktop("orva3.htm"));
    set_variable("ORVA3_OPENER", "with \" quote.exe");
    EXPECT_FALSE(open_with_desktop("orva3.htm"));
}

// A viewer that stays open counts as opened once the wait is over, and is left to run.
TEST_F(OpenerTest, LongRunningViewerIsSuccessWithoutWaiting) {
    set_variable("ORVA3_OPENER_SECONDS", "3");
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(open_with_desktop("orva3.htm", 300));
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_FALSE(std::filesystem::exists("opener.log")) << "the viewer should still be running";
    // Its end, before the directory goes.
    for (int k = 0; k < 100 && !std::filesystem::exists("opener.log"); k++)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(log_text(), "1\norva3.htm\n");
}

} // namespace
