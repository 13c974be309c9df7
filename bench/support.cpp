// The benchmarks' shared fixtures: answer sheet, scratch directory, console and child
// processes.
#include "bench/support.h"

#include "model/bank.h"
#include "model/sheet.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Holds the directory to go back to. One pair of names serves the whole process, so
// enter_scratch_directory and leave_scratch_directory must alternate: a second enter before the
// leave would overwrite both.
char previous_directory[PATH_MAX];
char scratch_directory[] = "/tmp/orva3-bench-XXXXXX";
int saved_stdout         = -1;

// Waits for `pid`; its exit status, or -1 when it did not exit normally.
int wait_for(pid_t pid, rusage *usage) {
    int status;
    rusage ignored;
    while (wait4(pid, &status, 0, usage ? usage : &ignored) < 0)
        if (errno != EINTR) return -1;
    // A child ended by a signal gives -1, so callers that compare with 0 count it as a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

void fill_answer_sheet(bool longest) {
    clear_answer_sheet();
    // Words of six letters and a space: as long an answer as the sheet keeps.
    char long_answer[answer_length + 1];
    // Every seventh character is a space: k = 0 to 5 gives "abcdef", k = 6 the space, k = 7 goes
    // on with "h".
    for (int k = 0; k < answer_length; k++)
        long_answer[k] = k % 7 == 6 ? ' ' : static_cast<char>('a' + k % 26);
    long_answer[answer_length] = '\0';
    for (int item = 0; item < demographic_count; item++)
        store_answer(item, longest ? long_answer : demographic_items[item].sample_answer);
    // Both ratings count from 1; the remainder keeps them within 1 to rating_count.
    for (int i = 0; i < statement_count; i++)
        answer_sheet.ratings[i] = {i % rating_count + 1, (i * 3) % rating_count + 1};
    // The picks run down from the last number while the second value runs up from 1, so no pick
    // repeats: {aspiration_count, 1}, then {aspiration_count - 1, 2}.
    for (int j = 0; j < aspiration_places; j++)
        answer_sheet.aspiration_picks[j] = {aspiration_count - j, j + 1};
    for (int j = 0; j < trait_places; j++)
        answer_sheet.trait_picks[j] = {trait_count - j, j + 1};
}

void enter_scratch_directory() {
    if (!getcwd(previous_directory, sizeof previous_directory)) std::abort();
    // mkdtemp replaces the X's in place, so the template is written anew before each call; the
    // name left by an earlier call would be refused.
    std::snprintf(scratch_directory, sizeof scratch_directory, "/tmp/orva3-bench-XXXXXX");
    if (!mkdtemp(scratch_directory) || chdir(scratch_directory) != 0) std::abort();
}

void leave_scratch_directory() {
    if (chdir(previous_directory) != 0) std::abort();
    std::filesystem::remove_all(scratch_directory);
}

void silence_console() {
    // Text already buffered must go to the real console before descriptor 1 changes.
    std::fflush(stdout);
    saved_stdout = dup(STDOUT_FILENO);
    int null     = open("/dev/null", O_WRONLY);
    if (saved_stdout < 0 || null < 0 || dup2(null, STDOUT_FILENO) < 0) std::abort();
    close(null);
}

void restore_console() {
    // Flushed while descriptor 1 still leads to /dev/null, so that the silenced text does not
    // surface on the console.
    std::fflush(stdout);
    if (dup2(saved_stdout, STDOUT_FILENO) < 0) std::abort();
    close(saved_stdout);
    saved_stdout = -1;
}

int run_process(char *const argv[], char *const envp[], const char *input, rusage *usage,
                const char *output) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    // Relative names are opened in the current directory, here the scratch directory. The output
    // is truncated, so repeated runs do not add to each other.
    bool ready = posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0) == 0 &&
                 posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC,
                                                  0644) == 0 &&
                 posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) == 0;
    pid_t pid = -1;
    if (ready && posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid < 0 ? -1 : wait_for(pid, usage);
}

// Starts this binary again as the helper, with `input` and the command as its arguments, and reads
// the figure it prints through a pipe. The helper hands `envp` on to the measured program. Returns
// -1 on failure.
long measured_peak_kib(char *const argv[], const char *input, char *const envp[]) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
    // The pipe's ends are closed only after the write end has been copied to descriptor 1.
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addclose(&actions, channel[1]);
    std::vector<char *> helper = {const_cast<char *>("orva3_bench"),
                                  const_cast<char *>(peak_helper_flag), const_cast<char *>(input)};
    for (char *const *arg = argv; *arg; arg++)
        helper.push_back(*arg);
    helper.push_back(nullptr);
    pid_t pid = -1;
    // This path finds the running binary even after the change to a scratch directory.
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, helper.data(), envp) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end, the loop below would never see the end of the pipe.
    close(channel[1]);

    char reply[32]   = "";
    std::size_t used = 0;
    while (used + 1 < sizeof reply) {
        ssize_t got = read(channel[0], reply + used, sizeof reply - 1 - used);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        used += static_cast<std::size_t>(got);
    }
    reply[used] = '\0';
    close(channel[0]);
    if (pid < 0 || wait_for(pid, nullptr) != 0) return -1;
    return std::strtol(reply, nullptr, 10);
}

int report_peak_kib(const char *input, char *const argv[]) {
    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        int in   = open(input, O_RDONLY);
        int null = open("/dev/null", O_WRONLY);
        if (in < 0 || null < 0 || dup2(in, 0) < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0)
            _exit(127);
        execv(argv[0], argv);
        _exit(127);
    }
    rusage usage;
    if (wait_for(pid, &usage) != 0) return 1;
    // Linux gives ru_maxrss in KiB.
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}

// Counts newline characters, so a last line without one is left out: "a\nb" gives 1. Returns -1 if
// the file cannot be opened.
int lines_in(const char *name) {
    std::FILE *file = std::fopen(name, "r");
    if (!file) return -1;
    int lines = 0;
    for (int c; (c = std::fgetc(file)) != EOF;)
        lines += c == '\n';
    std::fclose(file);
    return lines;
}
