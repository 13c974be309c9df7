// The program state: the few modes that live as long as the process, and the sink
// that the output writer writes to.
#pragma once

#include <cstdio>

// Where the output writer writes: standard output (the console) or an open file.
using OutputSink = std::FILE *;

struct ProgramState {
    bool info_mode;       // the statement presenter and the report show raw figures
    bool html_mode;       // the output writer writes HTML
    bool latin1_mode;     // the output writer turns code page 437 into Latin-1
    bool utf8_mode;       // the output writer turns code page 437 into UTF-8
    OutputSink sink;      // current output of the writer
};

extern ProgramState program_state;

// The state at process start: modes off, sink at standard output.
void reset_program_state();

// True while the writer writes to the console.
inline bool sink_is_console() { return program_state.sink == stdout; }
