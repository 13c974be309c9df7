// The command line: an option (help, version, the table of answer files) is answered
// at once; anything else starts the interview, with the save file it names.
#pragma once

// Runs the program for its arguments and returns the exit status: 0 when it did what
// was asked; 1 when it could not (its output not all written, the working folder taken
// or unable to keep a save, an input with errors); 2 for a command line it will not
// run (an option it does not know, a command without its files, a workbook that would
// write over an input). Ctrl-C ends the interview with 130 before this returns.
int run_program(int argc, char **argv);
