// Copies among the sheets that reach the results address: a message kept twice in a
// folder, or the same answers sent again. Each sheet leaves a compact fingerprint (a
// hash of its answers and one of its Message-ID), so that the memory stays within a
// fixed table however many sheets are read.
#pragma once

// How a sheet was found to repeat an earlier one.
enum class CopyKind { None, SameMessage, SameAnswers };

// The most sheets whose fingerprints are kept; later ones are not compared. The index
// (512 KiB) is resident from the start; the fingerprints (32 bytes a sheet) as they
// come. A table of 10,000 save files thus stays within 4 MiB.
inline constexpr int remembered_sheets = 1 << 15;

// Where a sheet was read: what standard error and the table name it by.
struct SheetPlace {
    const char *file; // the input, as named
    int place;        // its message's place in the input, from 1; 0 when it is no message
    short result;     // the sheet among those of the message or text file, from 1
    bool in_mailbox;  // the message is one of a mailbox's, named "FILE#N"
};

struct SheetFingerprint {
    unsigned long long answers;    // of every answer, rating and pick
    unsigned long long message_id; // 0 for a sheet that is no message
    SheetPlace where;              // of the first copy
};

// The sheets seen so far: fingerprints in reading order, and an open-addressed index
// of both hashes of each (the row's number plus 1; 0 an empty slot).
struct SeenSheets {
    int count;
    bool full_reported; // the notice that the table is full went out
    SheetFingerprint sheet[remembered_sheets];
    unsigned index[4 * remembered_sheets];
};

// Forgets every sheet.
void clear_seen_sheets(SeenSheets &seen);

// Compares the answer sheet as it stands, read at `where` from the message with
// `message_id` ("" for none), with the sheets seen: returns how it repeats the first
// such sheet, whose fingerprint is then copied to `first`; otherwise returns None and
// remembers it. Two sheets of one message (a forward of two people's results) are no
// copies of each other: a message's key is its Message-ID and the sheet's place in it.
// When the table is full, returns None and sets `full` once.
CopyKind find_copy(SeenSheets &seen, const char *message_id, const SheetPlace &where,
                   SheetFingerprint &first, bool &full);
