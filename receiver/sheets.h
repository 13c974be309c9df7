// The answer sheets that reach the results address, one after another: every file
// named on the command line is read (a save file, a saved mail body, a message, an mbox
// file or a Maildir folder), its results bodies found and loaded as the interview loads
// a save file, and each sheet that loads cleanly is handed to the caller while it
// stands in the answer sheet. Problems go to standard error, never to the console.
#pragma once

#include <cstddef>
#include <cstdint>

// Where the sheet in the answer sheet came from.
struct SheetOrigin {
    const char *file;       // the file name as given on the command line
    const char *sender;     // the message's From address; "" for a file that is no message
    const char *date;       // its Date, ISO 8601 with its offset; "" likewise
    const char *message_id; // its Message-ID without angle brackets; "" likewise
    int place;              // its place in its mbox or Maildir, from 1 (1 for a single
                            // message); 0 for a file that is no message
    bool exact;             // every answer told apart for certain (always for a save file)
    int result = 0;         // the sheet's place among those of its message or text file,
                            // from 1 (0 stands for 1)
    // Bit k set: answer k + 1 arrived shortened for the e-mail, its "…" taken off.
    std::uint32_t shortened_answers = 0;
    const char *name = ""; // as standard error names it: "FILE", "FILE#N", "FILE#N:K"
    // The name of an earlier sheet that this one copies (the same Message-ID, or the
    // same answers), or "" for the first copy.
    const char *duplicate_of = "";
};

// Writes the name of the sheet's source as the table's `archivo` gives it into `out`
// (room for `capacity` bytes, a longer name cut): the file name as given, and for a
// later sheet of the same source its place, "FILE#N:K" for the Kth sheet of the Nth
// message, "FILE#K" for the Kth body of a text file.
void format_sheet_source(const SheetOrigin &origin, char *out, std::size_t capacity);

// Called for each sheet that loaded without a problem; the sheet is `answer_sheet`.
using SheetVisitor = void (*)(const SheetOrigin &origin, void *context);

// Reads the `count` inputs named in `files`, in order, and calls `visit` with `context`
// for every sheet that loads cleanly: each body of a text file, each results body and
// attached save file of a message, a copy of an earlier sheet too (its origin names the
// first). Each line on standard error begins with the name of what it is about: "FILE",
// "FILE#K" for the Kth body of a text file, "FILE#N" for the Nth message of a mailbox
// and "FILE#N:K" for its Kth sheet, a message followed by " (De: FROM, Fecha: DATE,
// Asunto: SUBJECT)" as a mail program shows them, each cut to 60 characters. For a file
// or message without a results body "no contiene resultados del ORVA III"; for a message
// that looks like a results message (a date line, the program's subject, an attached
// answer file) but gives no sheet "parece un mensaje de resultados, pero no fue posible
// leerlo: REASON"; for bytes of an mbox that are no message, that they could not be
// read; for a sheet that loads with problems, its first five messages and then "... y N
// avisos más" (it gets no row); for an answer longer than 509 characters, that it was
// cut (the row is given); for a sheet whose ranking repeats a pick, a line per ranking
// and pass (it gets its row); for a copy, "es copia de FIRST (...)". A control character
// in a shown value appears as its escape ("\n"), and after the last input comes the
// summary "orva3: N UNIT; M mensajes sin resultados; K archivos con errores; D
// repetidos", where UNIT is `unit` ("filas", "hojas") and N counts the copies too.
// Returns 1 when a named file could not be read, held no results body without being a
// message, or held an answer file or message with problems; else 0 (messages without
// results in a mailbox change nothing). The origin's sender and Message-ID carry a
// control character as its escape likewise.
int read_sheets(int count, char **files, const char *unit, SheetVisitor visit, void *context);

// Writes code page 437 text to standard error in UTF-8, the receiving side's character
// set, each control character but a last line break as its escape.
void write_error_text(const char *text);

// Writes a name as given on the command line (UTF-8) to standard error, each control
// character as its escape.
void write_error_name(const char *name);
