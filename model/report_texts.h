// Texts of the results report.
#pragma once

// Report headings that need Ó, Á or Í, which code page 437 lacks: they are held as
// Latin-1, the character set of both report files, and written unconverted.
extern const char *const demographics_heading;
extern const char *const ray_lines_heading;
extern const char *const aspirations_heading;
