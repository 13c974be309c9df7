// Between the Ctrl+C handler and the console's reading on Windows, where the handler runs
// on a thread of its own. In a window of the program's own, the handler shows the goodbye
// and the close prompt and leaves the rest to the thread that reads typed lines: two
// readers of one console would each take a part of what the person types.
#pragma once

// True once the handler has shown its goodbye and the close prompt.
bool interrupt_under_way();

// For the reading thread once interrupt_under_way(): waits for the rest of the line
// (unless `line_typed`, a line having just been read whole) and ends the program with
// interrupted_status.
[[noreturn]] void end_interrupted_program(bool line_typed);
