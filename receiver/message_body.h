// The results bodies of a message: looked for in its plain text first, then in the text
// of its HTML part, and in its attachments (a save file sent as one); one message may
// carry several people's results.
#pragma once

#include "receiver/answer_file.h"
#include "receiver/mail.h"

// What the search of one message found.
struct MessageBodies {
    int sheets;              // sheets visited
    bool looks_like_results; // a text of it holds a date line, its subject is the
                             // program's, or an answer file is attached
    BodyFault fault;         // how far the furthest body that fell short got
};

// Visits each results sheet of `message`, in order, while `text` holds it: every body of
// its plain texts when their lines give every answer for certain, else every body of
// its HTML texts when those do (a mail program that wrapped the plain text keeps the
// lines in its HTML) and there are as many, else whichever texts hold bodies, the plain
// ones first; then every attached answer file (a damaged save file too, visited as
// Damaged). A body that is the same sheet as an attached save file (the same ratings
// and picks, the same name or one cut from it) is visited once, as the attachment's
// whole sheet, in the body's place.
MessageBodies find_message_bodies(const MailMessage &message, AnswerFileText &text,
                                  AnswerBodyVisitor visit, void *context);
