// The folder the interview works in: one interview at a time may own it, since each
// rewrites the whole save file from its own memory; and it must be a folder that keeps
// files, which a system's temporary folder does not for long.
#pragma once

#include <cstddef>

// Takes, for the rest of the process, the lock that gives one interview the working
// folder; false when another process holds it. The lock dies with the process however it
// ends, and leaves no file behind. A folder that cannot be locked at all (a file system
// without locks) is taken as free.
bool lock_working_folder();

// Gives the lock up before the process ends: for a run of the interview that returns to
// a caller that goes on (a test that runs it in its own process).
void release_working_folder();

// What the refusal of a second copy adds on this system (code page 437, a whole line or
// nothing): where a copy may be waiting, paused, for the person.
extern const char *const folder_lock_hint;

// Writes the working folder's absolute path into `path`, `capacity` bytes,
// zero-terminated, in UTF-8; false, with `path` empty, when it cannot be told or does not
// fit.
bool working_folder_path(char *path, std::size_t capacity);

// True when the working folder lies inside the system's temporary folder, which the
// system empties on its own (a zip opened in Explorer runs its programs from there).
bool working_folder_is_temporary();
