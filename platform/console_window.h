// A console window of the program's own: on Windows, a program started by a double-click
// gets a window that closes the moment it ends, taking its last words with it (the
// goodbye, an error that says what to do). Such a window waits for the person instead.
#pragma once

// From now on, however the process ends (a return from main, exit, Ctrl+C), a console
// window to which this program alone is attached shows "Presione <Entrar> para cerrar
// esta ventana." on a line of its own and waits for a line or the end of input. A window
// shared with the command prompt that started the program, output to a pipe or a file,
// and a Linux terminal (which stays open) end as they are.
void hold_window_at_exit();

// True when the program alone is attached to the console window of its standard input
// and output: the window closes with the program.
bool window_is_own();

// In such a window: shows the prompt of hold_window_at_exit, then waits for a line or the
// end of input.
void show_close_prompt();
void wait_for_close();
