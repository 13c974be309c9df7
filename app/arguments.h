// The command line: an option (help, version, the table of answer files) is answered
// at once; anything else starts the interview, with the save file it names.
#pragma once

// Runs the program for its arguments and returns the exit status: 0, or 2 for an
// option it does not know.
int run_program(int argc, char **argv);
