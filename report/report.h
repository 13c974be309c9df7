// The results report: every section, from the title to the closing paragraphs,
// written through the output writer in whatever form the writer it is handed asks for.
#pragma once

#include "output/writer.h"

// Writes the whole report to `out`. A report written to a file ends with the raw
// answers, ready to be sent by e-mail.
void write_report(const Writer &out);
