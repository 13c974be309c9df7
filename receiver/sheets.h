// The answer sheets that reach the results address, one after another: every file
// named on the command line is read, decoded and loaded as the interview loads a save
// file, and each sheet that loads cleanly is handed to the caller while it stands in
// the answer sheet. Problems go to standard error, never to the console.
#pragma once

// Where the sheet in the answer sheet came from.
struct SheetOrigin {
    const char *file; // the file name as given on the command line
};

// Called for each sheet that loaded without a problem; the sheet is `answer_sheet`.
using SheetVisitor = void (*)(const SheetOrigin &origin, void *context);

// Reads the `count` files named in `files`, in order, and calls `visit` with `context`
// for every sheet that loads cleanly. A file that loads with any problem is left out,
// and each problem goes to standard error after the file's name. Returns 1 when a file
// was left out, else 0.
int read_sheets(int count, char **files, SheetVisitor visit, void *context);

// Writes code page 437 text to standard error in UTF-8, the receiving side's character
// set.
void write_error_text(const char *text);
