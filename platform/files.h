// The program's files in the working directory: read only when they are ordinary
// files, and replaced whole, so that a crash or a full disk never leaves half of one
// and a link planted in the file's place is replaced, never followed; and the folders
// among the names the program is given.
#pragma once

#include <cstddef>
#include <cstdio>

// Why open_for_reading gave no stream.
enum class ReadFailure {
    Missing,     // there is no file of that name
    NotOrdinary, // a directory, a device or a named pipe
    Unreadable,  // a file that is there but may not be read: no permission, or another
                 // program holds it open without sharing it
};

// Opens `name` (UTF-8) for reading; null when it cannot be opened or is not an ordinary
// file (a directory opens for reading on Linux but holds nothing to read; a named pipe
// or a device would wait for, or pour out, data that is no save file), and `failure`
// then tells why.
std::FILE *open_for_reading(const char *name, ReadFailure &failure);

// The same, for a caller to whom every failure is alike.
inline std::FILE *open_for_reading(const char *name) {
    ReadFailure failure;
    return open_for_reading(name, failure);
}

// True when `name` is a folder (a link to one included): among the names the program
// is given, a mail folder (Maildir) is one.
bool is_folder(const char *name);

// A file that is being replaced: the new content goes to a temporary file beside it,
// which takes the file's name only once all of it is on disk.
struct Replacement {
    std::FILE *stream; // where the new content goes
    const char *name;  // the file to replace, in the working directory
    char temporary_name[64];
};

// How a file's lines end: as the system's own text files end them (a carriage return
// and a line feed on Windows, a line feed elsewhere), or with a line feed on every
// system, for a file that must be the same bytes everywhere.
enum class LineEnds { System, LineFeed };

// Starts replacing `name`, a name without a directory part, whose line feeds are
// written as `ends` says; false when no temporary file could be created.
bool begin_replacement(Replacement &file, const char *name, LineEnds ends);

// Flushes the new content and renames it over the file; with `sync_to_disk`, the content
// and the rename are on the disk itself before the call returns, so that not even a
// power cut loses them. False on any failure (a write error, a full disk, the rename):
// the temporary file is then removed and the old file is left as it was.
bool finish_replacement(Replacement &file, bool sync_to_disk);

// Gives up a replacement: the temporary file is removed and the file left as it was.
// True when everything written to it had room on the disk, so that a replacement of that
// size would have been written (a full disk refuses the bytes, not the empty file).
bool abandon_replacement(Replacement &file);

// Gives the file `from` the name `to`, replacing a file of that name; false when it
// could not (`from` is then left as it was).
bool rename_over(const char *from, const char *to);

// True when something (a file, a folder, anything) already has the name `name`, or
// when that cannot be told: a name that may be taken is not free.
bool name_is_taken(const char *name);

// Makes `stream`, standard output or standard error, carry the bytes written to it
// unchanged: no line end is translated, for data that is no console text (a table).
void write_bytes_unchanged(std::FILE *stream);

// The character set of the system's text files, which the text report is written in.
enum class TextCharset { Latin1, Utf8 };
TextCharset text_file_charset();

// Writes the absolute path of `name` (a name without a directory part, in the working
// directory) into `path`, `capacity` bytes, zero-terminated, in UTF-8; the file need
// not exist. False, with `path` empty, when the working directory cannot be told or the
// path does not fit.
bool absolute_path(const char *name, char *path, std::size_t capacity);
