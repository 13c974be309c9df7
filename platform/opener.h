// Handing a document or a mail to another program: the desktop opener, which gives a
// document or a mailto: address to the program that the desktop uses for it, without a
// shell and without letting it take the terminal; and the person's mail program, where
// the system has a way to hand it a whole message with a file attached.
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

// Opens a new message in the person's mail program to `recipient`, with `subject` and
// `body` (UTF-8; lines ended by CR LF) and, unless it is null, the file at the absolute
// path `attachment` (UTF-8) attached; the person sends it from there. The way is Simple
// MAPI on Windows, which Outlook and Thunderbird provide; where the system has none, the
// mailto: address of open_with_desktop is all that reaches the mail program. True when
// the mail program took the message (the person may still close it unsent); false when
// the system has no such way, no mail program provides it, or the mail program refused
// the message. What was printed is flushed first (console_flush), as the hand-off may
// end the program.
bool compose_in_mail_program(const char *recipient, const char *subject, const char *body,
                             const char *attachment);
