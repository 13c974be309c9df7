// The program state: the few modes that live as long as the process. Where output
// goes is no part of it: the output writer is handed a `Writer` for that.
#pragma once

struct ProgramState {
    bool info_mode; // the statement presenter and the report show raw figures
};

inline ProgramState program_state = {false};

// The state at process start: every mode off.
inline void reset_program_state() { program_state = {false}; }
