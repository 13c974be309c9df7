// Fuzz target: the whole interview (run_interview, as main runs it) fed arbitrary typed
// lines at whatever prompt comes.
//
// Input layout: a mode byte, then standard input. The mode byte's bits:
//   0x01  set ('U'), the UTF-8 terminal conversion; clear ('R'), code page 437 bytes
//         unchanged (ORVA3_CONSOLE=cp437)
//   0x80  a save file comes first: two bytes of its length (low byte first), then its
//         bytes, cut short by the input's end. It is put in the working directory as
//         orva3.sav, which the interview resumes from, or, with 0x04 set too, as
//         given.sav, which the interview is given as its argument. A save written by
//         the program loads without a message; this one can be anything, so that the
//         interview and the report also meet the sheets that only loading makes
//         (repeated picks, for one).
//
// How an input ends: the interview returns from run_interview, with the exit status,
// when standard input ends; it runs in the fuzzer's own process, where libFuzzer sees
// its coverage.
//
// Each input starts from what a fresh process has: no files in the working directory,
// an empty sheet, the program state of start-up, rand() seeded as at start-up, and
// standard input reopened on the input. The opener is switched off (ORVA3_OPENER,
// DISPLAY and WAYLAND_DISPLAY unset, so open_with_desktop fails at once, without a
// process), and standard output goes to a file (fuzz_support.h).
//
// Checks besides the sanitizers': the interview ends with status 0; it leaves no file
// descriptor open, no temporary file behind and the output writer on the console; and
// the save it leaves, if any, loads without a message to the sheet that was saved. A
// restart's backups (orva3.bak, orva3-2.bak, ...) are the program's own files.
#include "fuzz_support.h"

#include "interview/driver.h"
#include "model/sheet.h"
#include "model/state.h"
#include "savefile/savefile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>

namespace {

inline constexpr const char *given_save_name = "given.sav";

// Entries in /proc/self/fd: the process's open file descriptors, plus one for the
// directory being read.
int open_descriptors() {
    DIR *dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int count = 0;
    while (readdir(dir))
        count++;
    closedir(dir);
    return count;
}

// True for a backup that a restart made: orva3.bak, or orva3-N.bak.
bool is_backup(const char *name) {
    if (std::strcmp(name, backup_file_name) == 0) return true;
    int number = 0, length = 0;
    return std::sscanf(name, "orva3-%d.bak%n", &number, &length) == 1 && number >= 2 &&
           name[length] == '\0';
}

// Removes the backups that earlier inputs' restarts left.
void remove_backups() {
    DIR *dir = opendir(".");
    if (!dir) fuzz::fail("the working directory cannot be read");
    char names[64][32];
    int count = 0;
    while (dirent *entry = readdir(dir))
        if (is_backup(entry->d_name) && count < 64)
            std::snprintf(names[count++], sizeof names[0], "%s", entry->d_name);
    closedir(dir);
    for (int k = 0; k < count; k++)
        std::remove(names[k]);
}

// True when the working directory holds a file "orva3.*" other than the program's
// three: a temporary that a save or a report left behind.
bool temporary_left() {
    DIR *dir = opendir(".");
    if (!dir) fuzz::fail("the working directory cannot be read");
    bool found = false;
    while (dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strncmp(name, "orva3.", 6) == 0 && std::strcmp(name, "orva3.sav") != 0 &&
            std::strcmp(name, "orva3.txt") != 0 && std::strcmp(name, "orva3.htm") != 0 &&
            !is_backup(name))
            found = true;
    }
    closedir(dir);
    return found;
}

// Reads the whole of `name` into a buffer of its own (free() it); null when it does
// not exist.
char *read_whole_file(const char *name, std::size_t &size) {
    std::FILE *file = std::fopen(name, "rb");
    if (!file) return nullptr;
    char *bytes         = nullptr;
    std::FILE *contents = open_memstream(&bytes, &size);
    if (!contents) fuzz::fail("open_memstream");
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        std::fwrite(chunk, 1, n, contents);
    std::fclose(file);
    std::fclose(contents);
    return bytes;
}

void write_file(const char *name, const std::uint8_t *data, std::size_t size) {
    std::FILE *file = std::fopen(name, "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        fuzz::fail("the input file cannot be written");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    fuzz::enter_work_directory(argc, argv);
    unsetenv("ORVA3_OPENER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    int mode = 0;
    if (size > 0) {
        mode = data[0];
        data++;
        size--;
    }
    if (mode & 0x01)
        unsetenv("ORVA3_CONSOLE");
    else
        setenv("ORVA3_CONSOLE", "cp437", 1);

    std::remove(save_file_name);
    remove_backups();
    std::remove(given_save_name);
    std::remove("orva3.txt");
    std::remove("orva3.htm");
    bool save_given    = false;
    std::size_t length = 0;
    if (mode & 0x80) {
        if (size >= 2) {
            length = data[0] | static_cast<std::size_t>(data[1]) << 8;
            data += 2;
            size -= 2;
        }
        if (length > size) length = size;
        save_given = (mode & 0x04) != 0;
        write_file(save_given ? given_save_name : save_file_name, data, length);
        data += length;
        size -= length;
    }
    // The orva3.sav placed there, if any, which only the program's own saves change.
    const std::uint8_t *placed_save = nullptr;
    std::size_t placed_size         = 0;
    if ((mode & 0x80) && !save_given) {
        placed_save = data - length;
        placed_size = length;
    }

    write_file("input", data, size);
    if (!std::freopen("input", "rb", stdin)) fuzz::fail("standard input cannot be reopened");

    reset_program_state();
    clear_answer_sheet();
    std::srand(1);
    fuzz::start_output();
    int descriptors = open_descriptors();

    char program_name[] = "orva3";
    char save_argument[16];
    std::snprintf(save_argument, sizeof save_argument, "%s", given_save_name);
    char *argv[] = {program_name, save_given ? save_argument : nullptr, nullptr};
    if (run_interview(save_given ? 2 : 1, argv) != 0)
        fuzz::fail("the interview ended with a status other than 0");
    if (open_descriptors() != descriptors) fuzz::fail("the interview left a file descriptor open");
    if (temporary_left()) fuzz::fail("a temporary file was left behind");

    // The last save must load to the sheet that was saved; a placed orva3.sav that
    // is still there, unchanged, was not saved by the program.
    std::size_t saved_size = 0;
    if (char *saved = read_whole_file(save_file_name, saved_size)) {
        bool placed = placed_save && saved_size == placed_size &&
                      std::memcmp(saved, placed_save, saved_size) == 0;
        if (!placed) fuzz::check_round_trip(saved, saved_size);
        std::free(saved);
    }
    return 0;
}
