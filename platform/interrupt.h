// Ctrl-C, the key that stops a program at a terminal. It ends the interview as the end
// of input does, with the same goodbye, and with the status that tells a shell that the
// program was interrupted. Every answer is on disk by then; the handler only says so.
// Ctrl-Z, which on a Linux terminal pauses a program, says so before the pause.
#pragma once

#include <cstddef>

inline constexpr int interrupted_status = 130; // 128 and the number of SIGINT

// From now on Ctrl-C (on Windows also Ctrl+Break) shows the goodbye set last, after a
// line break that ends the line the key left the cursor on, and ends the program with
// interrupted_status. Nothing is shown when standard output is no terminal. A program
// that was started with Ctrl-C ignored (in the background) keeps ignoring it.
// On a Linux terminal, Ctrl-Z from now on shows, on a line of its own, that the program
// is paused and how to go on (fg), then pauses it; when it goes on it shows the prompt
// it was waiting at again (set_pause_prompt).
void end_program_on_interrupt();

// Makes `text`, code page 437 and zero-terminated, the goodbye of Ctrl-C: laid out at
// the terminal's width and converted for the console here and now, since the handler
// may do no more than write bytes that are ready. A text longer than some 2,000
// characters is cut.
void set_interrupt_goodbye(const char *text);

// Makes `bytes` (`length` of them, as they were shown on the terminal) the prompt shown
// again after a pause; the console layer sets it before each typed line is read. Cut
// at 6,144 bytes.
void set_pause_prompt(const char *bytes, std::size_t length);
