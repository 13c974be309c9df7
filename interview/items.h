// The presenters: each shows one item, reads lines until it has a valid answer or a
// command, stores the answer and hands the command back to the driver.
#pragma once

#include "interview/commands.h"

// Called by a presenter that has stored an answer before its item is done, so that the
// driver, which decides when the sheet is saved, can keep it at once.
using AnswerKept = void (*)();

// A free-text question of part 1 (item 0..26).
Command ask_demographic(int item);
// A statement of part 2 (item 0..140) with its rating now and in the past; `kept` is
// called once the rating now is stored and the past is still to be asked.
Command ask_statement(int item, AnswerKept kept);
// One place (0..12) of the aspiration ranking, for a pass.
Command ask_aspiration(int place, int pass);
// One place (0..4) of the trait ranking, for a pass.
Command ask_trait(int place, int pass);

// How the later lines of a wrapped text stand: under the first (a statement), or one
// column further in, so that a ranking entry's number stands out.
enum class WrapIndent { Even, Hanging };

// Prints `text` indented and wrapped to the console, each tag "<..>" shown as "*".
// Lines hold 77 characters; with a hanging indent the later lines hold 75 and stand
// one column further in. On a terminal narrower than 79 columns (console_line_width)
// the lines are as much shorter. The text is changed in place.
void print_wrapped(char *text, WrapIndent indent);
