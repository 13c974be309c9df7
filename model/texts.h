// The paragraphs that the interview shows around the questions.
#pragma once

// Two notices of two lines each under the banner's first line. The second is a
// format: the program date, then the results address.
extern const char *const credit_notice;
extern const char *const date_notice_format;
extern const char *const instructions_text;
extern const char *const aspirations_intro_text;
extern const char *const traits_intro_text;
