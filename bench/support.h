// Shared by the benchmarks: a full answer sheet, a scratch working directory, a quiet
// console and child processes run to their end.
#pragma once

#include <sys/resource.h>

// Fills every answer as a finished test has it: the sample answers (with `longest`,
// answers of the full 509 characters instead), ratings that cycle through 1..7, and
// both rankings complete.
void fill_answer_sheet(bool longest);

// Makes a new empty directory the working directory, so that the program's files land
// where nothing else reads them.
void enter_scratch_directory();

// Goes back to the directory that was current before, removing the scratch directory
// with whatever was left in it.
void leave_scratch_directory();

// Sends standard output to /dev/null, so that the program's console notices stay out of
// the benchmark's table.
void silence_console();

// Gives standard output back to where it was before silence_console.
void restore_console();

// The number of line feeds in the file `name`, or -1 when it cannot be read.
int lines_in(const char *name);

// Runs `argv[0]` with `argv` and the environment `envp`, standard input from the file
// `input`, standard output into the file `output` (created or emptied) and standard
// error on /dev/null, and waits for its end. Returns its exit status, or -1 when it
// could not be started or did not exit normally; fills `usage` when it is not null.
int run_process(char *const argv[], char *const envp[], const char *input, rusage *usage,
                const char *output = "/dev/null");

// The peak resident memory in KiB of `argv[0]` run with `argv` on `input` and the
// environment `envp`, measured from a fresh helper process, or -1 when the run failed
// (see main.cpp).
long measured_peak_kib(char *const argv[], const char *input, char *const envp[]);

// The helper's side of measured_peak_kib: runs `argv[0]` with `argv` on `input` as its
// own child and prints the child's peak in KiB. Returns the helper's exit status.
int report_peak_kib(const char *input, char *const argv[]);

// The command-line word that makes the benchmark binary act as that helper; the input
// and the program's command line follow it.
inline constexpr const char *peak_helper_flag = "--peak-kib-of";
