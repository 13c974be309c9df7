// The terminal the person sits at: whether the standard streams are on it, how wide it
// is, and handing it to another program for a while (a pager).
#pragma once

// True when standard input comes from a terminal.
bool input_is_terminal();

// True when standard output goes to a terminal.
bool output_is_terminal();

// The number of columns that a line may fill on the terminal that standard output goes
// to: its width, or one less in a Windows console window, which moves to the next row
// once the last column is written. 0 when standard output is no terminal or the
// terminal does not tell its width.
int terminal_width();

// What run_on_terminal returns when the program could not be started at all (missing,
// not executable): the caller may then try another one.
inline constexpr int program_not_started = -1;

// Starts the program `argv[0]`, looked up on the PATH as a shell would, with the
// arguments `argv` (ended by a null pointer). It gets the program's own standard
// streams and the terminal with them: it reads the keys and draws on the screen, and
// the keys that stop a program (Ctrl-C, Ctrl-\) reach it, not this program. Standard
// output is flushed first. Waits until it ends and returns its exit status (0..255),
// 128 plus the signal's number when a signal ended it, or program_not_started.
int run_on_terminal(char *const argv[]);

// Sets the environment variable `name` to `value` for the programs started from now on
// (and this one), unless it is set already.
void set_environment_default(const char *name, const char *value);
