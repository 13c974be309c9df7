// The desktop opener: hands a document or a mailto: address to the program that the
// desktop uses for it, without a shell and without letting it take the terminal.
#pragma once

// True when there is a desktop to open things on: ORVA3_OPENER names an opener, or a
// graphical session (DISPLAY or WAYLAND_DISPLAY) is there for xdg-open. Over SSH or on
// a text console there is none, and the person has only the terminal.
bool desktop_available();

// Opens `target` (a file name or an address) with the user's default handler: the
// program that ORVA3_OPENER names, or xdg-open. The target is passed as the one
// argument, never through a shell. True when the opener exits with status 0 or is
// still running after `patience_ms` (it is then left to run); false when it fails,
// cannot be started, or there is no desktop to open anything on. What was printed is
// flushed first (console_flush), as the hand-off may end the program.
inline constexpr int opener_patience_ms = 5000; // a viewer still running by then is left to run
bool open_with_desktop(const char *target, int patience_ms = opener_patience_ms);

// The most characters of a target that the opener hands over whole: Windows and the
// mail programs there refuse or cut a longer address; Linux passes any argument of up
// to 128 KiB.
int longest_opener_target();
