// What both fuzz targets share: a private working directory, standard output caught in
// a file so that a check can tell whether the program printed anything, and the
// round-trip check of a save file.
#pragma once

#include "model/sheet.h"
#include "savefile/savefile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzz {

// Stops the run with a message on standard error; libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char *what) {
    std::fprintf(stderr, "\n==fuzz target check failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

inline char work_directory[4096];

inline void remove_work_directory() {
    if (!work_directory[0] || chdir("/") != 0) return;
    if (DIR *dir = opendir(work_directory)) {
        while (dirent *entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            char path[sizeof work_directory + 256];
            std::snprintf(path, sizeof path, "%s/%s", work_directory, entry->d_name);
            unlink(path);
        }
        closedir(dir);
    }
    rmdir(work_directory);
}

// The targets run the program in a working directory of their own, made in
// LLVMFuzzerInitialize, before libFuzzer reads its arguments. So the paths among them
// are made absolute first: corpus folders and files, and the flags that name files.
// Crash inputs go to the directory the fuzzer was started in unless -artifact_prefix
// says otherwise, as without the change of directory.
inline void make_paths_absolute(int *argc, char ***argv) {
    static std::vector<std::string> arguments;
    static std::vector<char *> pointers;
    char here[4096];
    if (!getcwd(here, sizeof here)) fail("getcwd");
    const std::string prefix       = std::string(here) + "/";
    const char *const path_flags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict="};
    bool artifact_prefix_given     = false;
    for (int i = 0; i < *argc; i++) {
        std::string argument = (*argv)[i];
        if (i > 0 && !argument.empty() && argument[0] != '-' && argument[0] != '/')
            argument = prefix + argument;
        for (const char *flag : path_flags) {
            std::size_t length = std::strlen(flag);
            if (argument.compare(0, length, flag) != 0) continue;
            if (std::strcmp(flag, "-artifact_prefix=") == 0) artifact_prefix_given = true;
            if (argument.size() == length || argument[length] != '/')
                argument.insert(length, prefix);
        }
        arguments.push_back(argument);
    }
    if (!artifact_prefix_given) arguments.push_back("-artifact_prefix=" + prefix);
    for (std::string &argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
}

// Makes a fresh directory the working directory: under $TMPDIR when it is set, else
// under /dev/shm (the program syncs every save, which costs nothing in memory), else
// /tmp. It is removed when the fuzzer ends normally. Standard output goes to a file
// there, which `start_output` empties.
inline void enter_work_directory(int *argc, char ***argv) {
    make_paths_absolute(argc, argv);
    const char *base = std::getenv("TMPDIR");
    if (!base || !base[0]) base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::snprintf(work_directory, sizeof work_directory, "%s/orva3-fuzz.XXXXXX", base);
    if (!mkdtemp(work_directory) || chdir(work_directory) != 0) fail("no working directory");
    std::atexit(remove_work_directory);
    if (!std::freopen("stdout", "w+", stdout)) fail("standard output cannot be redirected");
}

// Empties the file that catches standard output.
inline void start_output() {
    std::fflush(stdout);
    if (ftruncate(fileno(stdout), 0) != 0) fail("standard output cannot be emptied");
    std::rewind(stdout);
}

// Bytes written to standard output so far.
inline long output_position() { return std::ftell(stdout); }

// Writes the sheet as a save file into a buffer of its own; free() it.
inline char *saved_sheet(std::size_t &size) {
    char *bytes       = nullptr;
    std::FILE *stream = open_memstream(&bytes, &size);
    if (!stream) fail("open_memstream");
    write_answers(stream, false);
    std::fclose(stream);
    return bytes;
}

// The check that every save must pass: loading `bytes` (a file that write_answers
// wrote) prints no message and gives a sheet that writes back to the same bytes.
// The sheet is left as loaded.
inline void check_round_trip(const char *bytes, std::size_t size) {
    std::FILE *stream = fmemopen(const_cast<char *>(bytes), size, "r");
    if (!stream) fail("fmemopen");
    long before = output_position();
    clear_answer_sheet();
    load_answers(stream);
    std::fclose(stream);
    if (output_position() != before) fail("a saved sheet loads with a message");
    std::size_t again_size = 0;
    char *again            = saved_sheet(again_size);
    bool same              = again_size == size && std::memcmp(again, bytes, size) == 0;
    std::free(again);
    if (!same) fail("a saved sheet does not load to the sheet that was saved");
}

} // namespace fuzz
