// The sections of the analysis report about the statements and scales together: the
// statements that seem to measure another ray, how the scales relate, and the answers
// left blank.
#pragma once

#include "output/writer.h"
#include "receiver/analysis.h"
#include "receiver/analysis_statistics.h"

// The note, inside a statement's cell, that it seems to measure another ray, in each
// time in which it does on enough sheets; nothing otherwise.
void misplaced_note(const Writer &out, const Analysis &analysis, const AnalysisResults &results,
                    int statement);

// The statements that seem to measure another ray, with both correlations.
void misplaced_section(const Writer &out, const Analysis &analysis, const AnalysisResults &results);

// For each ray, how its type A and type B scales correlate, raw and disattenuated; for
// each scale, the other ray's scale it correlates with most.
void relations_section(const Writer &out, const Analysis &analysis, const AnalysisResults &results);

// For each scale, the sheets lost to blanks and the statement most often blank; the
// statements left blank by 10% or more of the sheets.
void blanks_section(const Writer &out, const Analysis &analysis);
