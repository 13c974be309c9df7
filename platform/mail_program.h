// The person's mail program, where the system has a way to hand it a whole message with
// a file attached: Simple MAPI on Windows, which Outlook and Thunderbird provide. Where
// there is none, the mailto: address of platform/opener.h is all that reaches it.
#pragma once

// Opens a new message in the person's mail program to `recipient`, with `subject` and
// `body` (UTF-8; lines ended by CR LF) and, unless it is null, the file at the absolute
// path `attachment` (UTF-8) attached; the person sends it from there. True when the mail
// program took the message (the person may still close it unsent); false when the
// system has no such way, no mail program provides it, or the mail program refused the
// message. What was printed is flushed first (console_flush), as the hand-off may end
// the program.
bool compose_in_mail_program(const char *recipient, const char *subject, const char *body,
                             const char *attachment);
