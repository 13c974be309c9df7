// The answer sheets that reach the results address, one after another: every file
// named on the command line is read (a save file, a saved mail body, a message, an mbox
// file or a Maildir folder), its results bodies found and loaded as the interview loads
// a save file, and each sheet that loads cleanly is handed to the caller while it
// stands in the answer sheet. Problems go to standard error, never to the console.
#pragma once

#include <cstdint>

// Where the sheet in the answer sheet came from.
struct SheetOrigin {
    const char *file;          // the file name as given on the command line
    const char *sender;        // the message's From address; "" for a file that is no message
    const char *date;          // its Date, ISO 8601 with its offset; "" likewise
    const char *message_id;    // its Message-ID without angle brackets; "" likewise
    int place;                 // its place in its mbox or Maildir, from 1 (1 for a single
                               // message); 0 for a file that is no message
    bool exact;                // every answer told apart for certain (always for a save file)
    std::uint32_t cut_answers; // bit k set: answer k + 1 arrived shortened for the e-mail,
                               // its "…" taken off
};

// Called for each sheet that loaded without a problem; the sheet is `answer_sheet`.
using SheetVisitor = void (*)(const SheetOrigin &origin, void *context);

// Reads the `count` inputs named in `files`, in order, and calls `visit` with `context`
// for every sheet that loads cleanly. On standard error: for a file or message without a
// results body, "FILE: no contiene resultados del ORVA III" ("FILE#N" for the Nth
// message of a mailbox); for an input that loads with problems, its first five messages
// after its name and then "FILE: ... y N avisos más" (it gets no row); a control
// character in a shown value as its escape ("\n"); and after the last input the summary
// "orva3: N filas; M mensajes sin resultados; K archivos con errores". Returns 1 when a
// named file could not be read, held no results body without being a message, or held
// an answer file or a results message with problems; else 0 (messages without results
// in a mailbox change nothing).
int read_sheets(int count, char **files, SheetVisitor visit, void *context);

// Writes code page 437 text to standard error in UTF-8, the receiving side's character
// set, each control character but a last line break as its escape.
void write_error_text(const char *text);
