// Texts of the results report: the headings that need Latin-1 letters and the
// paragraphs between the charts and tables.
#pragma once

// Report headings that need Ó, Á or Í, which code page 437 lacks: they are held as
// Latin-1, the character set of both report files, and written unconverted.
extern const char *const demographics_heading;
extern const char *const ray_lines_heading;
extern const char *const aspirations_heading;

// The title block: one line naming the authors (written unwrapped, so it fits in 79
// columns), then two paragraphs that introduce the test and the seven rays.
extern const char *const authors_notice;
inline constexpr int introduction_paragraph_count = 2;
extern const char *const introduction_paragraphs[introduction_paragraph_count];

// The paragraphs that open the report's sections: one each, two for the response
// patterns.
extern const char *const aspirations_explanation;
extern const char *const traits_explanation;
inline constexpr int patterns_paragraph_count = 2;
extern const char *const patterns_explanations[patterns_paragraph_count];
extern const char *const statement_answers_explanation;

// The thank-you paragraph, in two pieces around the results address, so that the
// HTML report can make the address a mail link.
extern const char *const thanks_before_address;
extern const char *const thanks_after_address;
