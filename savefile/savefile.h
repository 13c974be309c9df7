// The save file "orva3.sav": the whole answer sheet in 31 text lines, written after
// every answer so that an interrupted test resumes where it stopped.
#pragma once

#include "output/writer.h"

#include <cstddef>
#include <cstdio>

inline constexpr const char *save_file_name   = "orva3.sav";
inline constexpr const char *backup_file_name = "orva3.bak"; // the first name of a backup

// Writes the sheet to `stream` in the save file's lines (savefile/layout.h), every
// typed byte as it was typed. With `break_ratings` the ratings are cut into lines of 39
// pairs.
void write_answers(std::FILE *stream, bool break_ratings);
// The same lines in the form and character set of `out`: the copy a report carries.
void write_answer_lines(const Writer &out, bool break_ratings);

// Replaces the whole sheet with what `stream` holds, reporting and mending what is
// out of range; never stops early. Messages go to the console unless a handler takes
// them (set_load_message_handler).
void load_answers(std::FILE *stream);

// The same from the `size` bytes at `bytes`, read exactly as from a file that held them.
void load_answers_from_memory(const char *bytes, std::size_t size);

// Receives each load message whole (code page 437, ending in a line break) with the
// `context` given along with the handler.
using LoadMessageHandler = void (*)(const char *message, void *context);

// Sends the messages of every later load to `handler` instead of the console; a null
// handler gives them back to the console.
void set_load_message_handler(LoadMessageHandler handler, void *context);

// Reports one problem met while loading, printf-style, where load messages go.
void report_load_problem(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Reports one problem met while loading, a text with no conversions, as
// report_load_problem does.
void report_load_text(const char *message);

// Reads one line of at most 1,020 characters into `buffer` (1,021 bytes); the line
// ends at the first control character.
void read_file_line(std::FILE *stream, char *buffer);

// Brings `value` into low..high, reporting each change as a load problem.
void clamp_loaded(int &value, int low, int high);

// Where the answers stay between runs (savefile/keeping.cpp). The interview saves the
// sheet to orva3.sav after every answer; answers that orva3.sav holds and the sheet does
// not (before a restart, or in a run started from another file) are first moved to a
// backup, never written over. The notices say which file holds what, and the command
// that goes on from it.

// Starts a run: no file holds its answers yet. `program`, the first command-line
// argument (null for none), is how the notices name the program: that path when the
// program was started by one (`build/orva3`), else "orva3".
void start_keeping_answers(const char *program);

// The sheet was just loaded from the file `name` (as the person gave it, or
// save_file_name; kept, not copied), with `problems` load problems; the file holds its
// answers until the next save. When orva3.sav holds other answers (another file was
// loaded), or did not load cleanly, it is moved aside before the first save.
void answers_loaded_from(const char *name, int problems);

// True while orva3.sav holds answers that must be moved aside before the next save
// (a restart could not move them): it is then no test to resume.
bool save_file_holds_other_answers();

// Before a restart: orva3.sav moves to the first free backup name (orva3.bak,
// orva3-2.bak, orva3-3.bak, ...) and the person is told which and how to get it back;
// one that holds no answer at all is deleted instead. When it cannot be moved it is
// left untouched, and the next save tries again.
void set_answers_aside();

// Saves the sheet as "orva3.sav", first moving aside answers of another test that it
// holds; false when the file could not be written, or those answers not moved.
bool save_answers();

// Saves the sheet as "orva3.sav" while the interview goes on, and tells the person
// when it could not (the first time, also that it goes on trying); the answers stay in
// memory either way.
void autosave();

// True when the working folder takes a save file: one is written under the save file's
// temporary name and removed again.
bool folder_keeps_answers();

// The notice for a person who leaves the program: which file holds the answers and the
// command that goes on from it, zero-terminated in `out` (`capacity` bytes, 2,048 hold
// any), code page 437; empty when no file holds them. After a failed save it says that
// the last answers were not saved, and which file holds the earlier ones, if any.
void compose_where_answers_stay(char *out, std::size_t capacity);
