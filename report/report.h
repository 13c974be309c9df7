// The results report: every section, from the title to the closing paragraphs,
// written through the output writer in whatever form its modes ask for.
#pragma once

// Writes the whole report to the current sink. With the sink on a file the report
// ends with the raw answers, ready to be sent by e-mail.
void write_report();
