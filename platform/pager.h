// Showing a text file in the terminal with the person's pager, where no desktop can
// open it. The same on every system; only run_on_terminal (platform/terminal.h) is
// the system's own.
#pragma once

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
