// The command line both ways: the arguments the program is given, in UTF-8 and with
// wildcards expanded where the system leaves that to the program; what the usage says
// that differs from system to system; and commands written out for the person to type
// in the system's shell.
#pragma once

#include <cstddef>

// Replaces `argc` and `argv`, as main received them, with the arguments in UTF-8. On
// Linux they are main's own; Windows hands main its arguments in its 8-bit code page,
// which loses every character that the code page lacks, so there they are taken anew
// from the command line in UTF-16. The new ones last as long as the program.
void take_arguments(int &argc, char **&argv);

// Expands the wildcards "*" and "?" in the last part of the `count` file names of
// `names` where the system's shell leaves that to the program (Windows): each name that
// holds one gives way to the files it matches, in name order, and stays as it is when
// it matches none, so that it is reported as a file that cannot be opened. Elsewhere
// the shell has expanded them already, and nothing changes. The new list lasts as long
// as the program. False when the names found do not fit in the room kept for them.
bool expand_wildcards(int &count, char **&names);

// The usage's texts of this system, taken as they are: the answer files that the
// receiving side reads, how the input ends at the console, the keys that interrupt the
// program, and where to read more.

// The kinds of answer file that the receiving side reads, as whole lines of the usage.
extern const char *const answer_inputs;

// The keys that end the input, and with it the program (code page 437).
extern const char *const end_of_input_keys;

// The keys that interrupt the program, which then says where the answers stay.
extern const char *const interrupt_keys;

// What the usage says of the key that pauses the program (code page 437, whole lines,
// or nothing where there is no such key).
extern const char *const pause_help;

// Where the person reads more about the program (code page 437).
extern const char *const further_reading;

// True when `argument` is this system's own way of asking a program for its usage
// (Windows: "/?"), besides --help.
bool is_system_help_switch(const char *argument);

// Commands as the person types them in the system's shell: the notices that say how to
// go on from the answers show a command that can be typed as it stands.

// True when `program`, the program's first command-line argument, is a path that it was
// started by (`build/orva3`), not a bare name that the shell found on its search path.
bool started_by_path(const char *program);

// Writes `word` into `out` (`capacity` bytes, zero-terminated) as the shell takes it for
// one word: unchanged when it holds nothing that the shell treats specially, otherwise
// quoted. False, with `out` empty, when it does not fit.
bool shell_word(const char *word, char *out, std::size_t capacity);
