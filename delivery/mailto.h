// The e-mail request: a mailto: address for the results address whose body carries the
// raw answers, in the order of the save file, as a URI that any mail program accepts.
#pragma once

inline constexpr int mail_body_size    = 5100; // at most 5,099 characters and the ending zero
inline constexpr int mail_address_size = mail_body_size + 512; // the body, prefix and recipient
// The whole body as text: 27 answers of 509 characters of up to three bytes in UTF-8,
// the numbers and the line breaks take about 42,000 bytes.
inline constexpr int mail_text_size    = 48 * 1024;
inline constexpr int mail_subject_size = 128;

// Writes the body for the answer sheet into `body`: the date stamp, the 27 answers,
// the rating digits and the picks, separated by encoded line breaks and spaces. Every
// character of a text outside letters, digits and "-._~" is percent-encoded, code page
// 437 characters as their UTF-8 bytes. When the whole body would not fit in `limit`
// characters (at most those of the buffer), the answers alone are shortened: the
// longest ones are cut to one common length of their encoded form, the longest that
// lets the body fit, each between two characters (never inside an escape); the date,
// every rating and every pick stay whole, and the body keeps its lines. Returns false
// when answers were shortened.
bool compose_mail_body(char (&body)[mail_body_size], int limit = mail_body_size - 1);

// The most characters that the body may take for the whole address to `recipient` to
// stay within `address_limit` characters (the opener's), and within the body's buffer.
int mail_body_limit(const char *recipient, int address_limit);

// Writes "mailto:", `recipient`, the subject and `body` (as composed above) into
// `address`. Returns false when they do not fit, which only a recipient of hundreds of
// characters can cause; `address` then holds the part that fitted.
bool compose_mail_address(char (&address)[mail_address_size], const char *recipient,
                          const char *body);

// Writes the whole body, never shortened, as the mail program shows the message: the
// lines of the address's body in UTF-8, each ended by CR LF but the last; and the
// subject in UTF-8.
void compose_mail_text(char (&text)[mail_text_size], char (&subject)[mail_subject_size]);
