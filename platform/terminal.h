// The terminal the person sits at: whether the standard streams are on it, how wide it
// is, handing it to another program for a while (the person's pager shows a text file
// there), and, on Windows, holding a console window of the program's own open at the
// end. Showing a file with the pager is the same on every system (platform/pager.cpp);
// the rest is each system's own.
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

// Shows `file_name`, a text file in the system's text character set (text_file_charset),
// with the first pager that starts: the command in PAGER (split into words at spaces,
// so it may carry options), else less, else more. `notice` (code page 437) is printed
// once, just before the first pager is started. The pager gets the terminal until it
// ends; less is told the character set (LESSCHARSET) unless the person has set
// LESSCHARSET or LESS. True when it ended with status 0; false when standard input or
// output is no terminal, when no pager could be started, or when the pager failed.
bool show_with_pager(const char *file_name, const char *notice);

// The most words a command may have, the file name and the ending null pointer included.
inline constexpr int command_words_capacity = 16;

// Splits `command` in place into words at runs of spaces and puts them in `words`,
// followed by `last` and a null pointer. Returns the number of words including `last`,
// or 0 when there is no word before `last` or they do not all fit.
int split_command(char *command, const char *last, char *words[command_words_capacity]);

// A console window of the program's own: on Windows, a program started by a double-click
// gets a window that closes the moment it ends, taking its last words with it (the
// goodbye, an error that says what to do). Such a window waits for the person instead.

// From now on, however the process ends (a return from main, exit, Ctrl+C), a console
// window to which this program alone is attached shows "Presione <Entrar> para cerrar
// esta ventana." on a line of its own and waits for a line or the end of input. A window
// shared with the command prompt that started the program, output to a pipe or a file,
// and a Linux terminal (which stays open) end as they are.
void hold_window_at_exit();

// True when the program alone is attached to the console window of its standard input
// and output: the window closes with the program.
bool window_is_own();

// In such a window: shows the prompt of hold_window_at_exit, then waits for a line or the
// end of input.
void show_close_prompt();
void wait_for_close();
