// The save file "orva3.sav": the whole answer sheet in 31 text lines, written after
// every answer so that an interrupted test resumes where it stopped.
#pragma once

#include <cstddef>
#include <cstdio>

inline constexpr const char *save_file_name   = "orva3.sav";
inline constexpr const char *backup_file_name = "orva3.bak"; // the answers before a restart

// Writes the sheet to `stream` in the save-file layout, through the output writer in
// its current modes. With `break_ratings` the ratings are cut into lines of 39 pairs.
void write_answers(std::FILE *stream, bool break_ratings);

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

// Reads one line of at most 1,020 characters into `buffer` (1,021 bytes); the line
// ends at the first control character.
void read_file_line(std::FILE *stream, char *buffer);

// Brings `value` into low..high, reporting each change as a load problem.
void clamp_loaded(int &value, int low, int high);

// Saves the sheet as "orva3.sav"; false when the file could not be written.
bool save_answers();

// Saves the sheet as "orva3.sav" while the interview goes on, and tells the person
// when it could not; the answers stay in memory either way.
void autosave();
