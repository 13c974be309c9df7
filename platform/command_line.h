// The command line as the program takes it: every argument in UTF-8, whatever form the
// system hands it over in, and file operands with wildcards expanded where the system
// leaves that to the program.
#pragma once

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
