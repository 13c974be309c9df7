// The desktop opener: hands a document or a mailto: address to the program that the
// desktop uses for it, without a shell and without letting it take the terminal.
#pragma once

// Opens `target` (a file name or an address) with the user's default handler: the
// program that ORVA3_OPENER names, or xdg-open. The target is passed as the one
// argument, never through a shell. True when the opener exits with status 0 or is
// still running after about five seconds (it is then left to run); false when it
// fails, cannot be started, or there is no desktop to open anything on.
bool open_with_desktop(const char *target);
