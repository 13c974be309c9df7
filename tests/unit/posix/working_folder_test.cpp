// The working folder's lock on Linux: another process cannot take it while it is held,
// it leaves no file in the folder, and it is free again once released or once its
// holder is gone.
#include "../support.h"
#include "platform/working_folder.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether another process, in the same folder, could take the lock.
bool another_process_can_lock() {
    pid_t child = fork();
    if (child == 0) _exit(lock_working_folder() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class WorkingFolderLock : public testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        folder_   = fresh_temporary_path("orva3-lock-");
        std::filesystem::create_directory(folder_);
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        release_working_folder();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path previous_, folder_;
};

TEST_F(WorkingFolderLock, HeldAgainstOtherProcessesUntilReleased) {
    ASSERT_TRUE(another_process_can_lock()); // a child's lock dies with it
    ASSERT_TRUE(lock_working_folder());
    EXPECT_FALSE(another_process_can_lock());
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
    release_working_folder();
    EXPECT_TRUE(another_process_can_lock());
}

TEST_F(WorkingFolderLock, ReportsThePathOfTheFolder) {
    char path[4096];
    ASSERT_TRUE(working_folder_path(path, sizeof path));
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::canonical(folder_));
    EXPECT_FALSE(working_folder_path(path, 3));
    EXPECT_STREQ(path, "");
    EXPECT_FALSE(working_folder_is_temporary());
}

} // namespace
