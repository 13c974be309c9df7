// The text layers that mail programs put over a body and that no library takes off:
// format=flowed (RFC 3676) and the quoting of "From " lines in an mbox file.
#pragma once

#include <cstddef>

// Undoes format=flowed in the `size` bytes at `text`, in place; returns the new size.
// A line that ends with a space (a soft break) is joined with the next one, its space
// dropped when `delete_space` (DelSp=yes); a leading space that the sender added to a
// line (space-stuffing) is removed; quoted lines (">") join only lines of their own
// depth; the signature separator "-- " is never a soft break.
std::size_t undo_flowed(char *text, std::size_t size, bool delete_space);

// Takes off the space that a format=flowed sender put before a line that begins with a
// space, ">" or "From " (space-stuffing), in place, and joins no lines; returns the new
// size.
std::size_t undo_space_stuffing(char *text, std::size_t size);

// Takes one ">" off each line that begins with ">From " after any number of ">" (the
// quoting with which an mbox keeps a line beginning "From " from starting a message),
// in place; returns the new size.
std::size_t undo_from_quoting(char *text, std::size_t size);
