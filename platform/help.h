// What the program's help says that differs from system to system: the answer files that
// the receiving side reads, how the input ends at the console, the keys that interrupt
// the program, and where to read more. The usage takes these texts as they are.
#pragma once

// The kinds of answer file that the receiving side reads, as whole lines of the usage.
extern const char *const answer_inputs;

// The keys that end the input, and with it the program (code page 437).
extern const char *const end_of_input_keys;

// The keys that interrupt the program, which then says where the answers stay.
extern const char *const interrupt_keys;

// What the usage says of the key that pauses the program (code page 437, whole lines,
// or nothing where there is no such key).
extern const char *const pause_help;

// Where the person reads more about the program (code page 437).
extern const char *const further_reading;

// True when `argument` is this system's own way of asking a program for its usage
// (Windows: "/?"), besides --help.
bool is_system_help_switch(const char *argument);
