// The answer sheets that reach the results address, one after another: every file
// named on the command line is read (a save file, a saved mail body, a message, an mbox
// file or a Maildir folder), its results bodies found and loaded as the interview loads
// a save file, and each sheet that loads cleanly is handed to the caller while it
// stands in the answer sheet. Problems go to standard error, never to the console.
#pragma once

// Where the sheet in the answer sheet came from.
struct SheetOrigin {
    const char *file;       // the file name as given on the command line
    const char *sender;     // the message's From address; "" for a file that is no message
    const char *date;       // its Date, ISO 8601 with its offset; "" likewise
    const char *message_id; // its Message-ID without angle brackets; "" likewise
    int place;              // its place in its mbox or Maildir, from 1 (1 for a single
                            // message); 0 for a file that is no message
    bool exact;             // every answer told apart for certain (always for a save file)
    const char *name = "";  // as standard error names it: "FILE", or "FILE#N" in a mailbox
    // The name of an earlier sheet that this one copies (the same Message-ID, or the
    // same answers), or "" for the first copy.
    const char *duplicate_of = "";
};

// Called for each sheet that loaded without a problem; the sheet is `answer_sheet`.
using SheetVisitor = void (*)(const SheetOrigin &origin, void *context);

// Reads the `count` inputs named in `files`, in order, and calls `visit` with `context`
// for every sheet that loads cleanly, a copy of an earlier sheet too (its origin names
// the first). On standard error: for a file or message without a results body, "FILE:
// no contiene resultados del ORVA III" ("FILE#N" for the Nth message of a mailbox); for
// an input that loads with problems, its first five messages after its name and then
// "FILE: ... y N avisos más" (it gets no row); for a sheet whose ranking repeats a pick,
// a line per ranking and pass (it gets its row); for a copy, "FILE: es copia de FIRST
// (...)"; a control character in a shown value as its escape ("\n"); and after the last
// input the summary "orva3: N UNIT; M mensajes sin resultados; K archivos con errores;
// D repetidos", where UNIT is `unit` ("filas", "hojas") and N counts the copies too.
// Returns 1 when a
// named file could not be read, held no results body without being a message, or held
// an answer file or a results message with problems; else 0 (messages without results
// in a mailbox change nothing).
int read_sheets(int count, char **files, const char *unit, SheetVisitor visit, void *context);

// Writes code page 437 text to standard error in UTF-8, the receiving side's character
// set, each control character but a last line break as its escape.
void write_error_text(const char *text);

// Writes a name as given on the command line (UTF-8) to standard error, each control
// character as its escape.
void write_error_name(const char *name);
