// Ctrl-C, the key that stops a program at a terminal. It ends the interview as the end
// of input does, with the same goodbye, and with the status that tells a shell that the
// program was interrupted. Every answer is on disk by then; the handler only says so.
#pragma once

inline constexpr int interrupted_status = 130; // 128 and the number of SIGINT

// From now on Ctrl-C (on Windows also Ctrl+Break) shows the goodbye set last, after a
// line break that ends the line the key left the cursor on, and ends the program with
// interrupted_status. Nothing is shown when standard output is no terminal. A program
// that was started with Ctrl-C ignored (in the background) keeps ignoring it.
void end_program_on_interrupt();

// Makes `text`, code page 437 and zero-terminated, the goodbye of Ctrl-C: laid out at
// the terminal's width and converted for the console here and now, since the handler
// may do no more than write bytes that are ready. A text longer than some 2,000
// characters is cut.
void set_interrupt_goodbye(const char *text);
