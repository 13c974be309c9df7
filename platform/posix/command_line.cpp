// The command line on Linux: main's arguments are UTF-8 already, and the shell has
// expanded the wildcards.
#include "platform/command_line.h"

void take_arguments(int &, char **&) {}

bool expand_wildcards(int &, char **&) { return true; }
