// The results body of a message: looked for in its plain text first, then in the text
// of its HTML part, then in its attachments (a save file sent as one).
#pragma once

#include "receiver/answer_file.h"
#include "receiver/mail.h"

// Finds the results body of `message` and writes it into `text` as a save file holds
// it. The plain text is taken when its lines give every answer for certain; otherwise
// the HTML part's, when they give them there (a mail program that wrapped the plain
// text keeps the lines in its HTML); otherwise whichever holds a body, the plain text
// first; otherwise the first attachment that is an answer file. Returns Results,
// Damaged (an attachment that is a damaged save file) or NoResults.
AnswerFileRead find_message_body(const MailMessage &message, AnswerFileText &text);
