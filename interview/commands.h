// Reading one typed line: an answer, or a command word that moves, restarts, fills
// the sheet for testing or asks for the results.
#pragma once

#include "model/sheet.h"

// Room for one typed line: 509 characters and the ending zero.
inline constexpr int line_buffer_size = answer_length + 1;

// What a read line asks of the presenter and the driver. The values are fixed.
enum class CommandCode {
    Answer        = 0, // the buffer holds an answer (possibly empty)
    AskAgain      = 1, // handled here; ask the same question again
    Restart       = 2,
    ShowResults   = 3,
    LeaveToReview = 4,
    LastItem      = 5,  // the last item of the current pass
    MoveBy        = 6,  // by `argument` items, negative is back
    GoToItem      = 7,  // to the 0-based item `argument`
    GoToPart      = 8,  // to part `argument`
    Final         = 9,  // the first unanswered item, or the results
    EndOfInput    = 10, // standard input has ended: the program ends
};

// A read line's command with its number: the distance or the target of a move (see
// CommandCode), 0 for every other command.
struct Command {
    CommandCode code;
    int argument;
};

// What a presenter hands back once it has stored its answer.
inline constexpr Command answered = {CommandCode::Answer, 0};

// Reads one line into `line` (line_buffer_size bytes), without the blanks and control
// characters at its end, and carries out what a command word can do without the
// position (the driver announces a move: announce_move); EndOfInput, with `line`
// empty, once standard input has ended. `changed`, when given, tells whether any character of the
// line is stored otherwise than it looked when typed (see console_read_line).
Command read_command(char *line, bool *changed = nullptr);

// The integer at the start of `text`: white space skipped, an optional sign, then
// digits; 0 when there are none. Held within +-1,000,000,000 so that moves cannot
// overflow.
int leading_integer(const char *text);

// True, with the number in `value`, when `text` is one whole number and nothing else:
// spaces, an optional sign, digits, spaces. "3,5", "3 5" or "2a" are not.
bool whole_number(const char *text, int &value);

// Prints the notice of a move that can be made: a MoveBy or GoToItem `move` as
// read_command gave it.
void announce_move(const Command &move);
