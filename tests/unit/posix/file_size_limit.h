// A full disk for the tests on Linux: files limited in size, so that writes past the
// limit fail as they would on a full disk.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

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
