// The report's section on the answers left blank: what each scale lost to them, and
// the statements that many sheets leave unanswered.
#include "output/writer.h"
#include "receiver/analysis_page.h"
#include "receiver/analysis_sections.h"
#include "receiver/decimal_text.h"
#include "text/cp437.h"

namespace {

// A statement left blank by this share of the sheets or more is listed.
constexpr double many_blanks = 10; // percent

// Index 0 of the counts holds the unanswered ratings, so this is the number of sheets that left
// the statement blank in `time` (0 now, 1 past). `statement` is 0-based.
long long blanks(const Analysis &analysis, int statement, int time) {
    return analysis.answers[statement][time][0];
}

// Without sheets the share is 0 instead of a division by zero. The 100.0 comes first so that the
// whole sum runs in floating point: 3 blanks in 40 sheets give 7.5.
double blank_percent(const Analysis &analysis, int statement, int time) {
    return analysis.sheets ? 100.0 * blanks(analysis, statement, time) / analysis.sheets : 0;
}

// The scale's statement left blank most often in `time` (the first of equals).
int most_blank(const Analysis &analysis, const Scale &scale, int time) {
    // In an empty scale this entry names no member, but such a scale loses no sheets either, so
    // `losses_table` does not print it.
    int most = scale.statement[0];
    for (int i = 1; i < scale.size; i++)
        if (blanks(analysis, scale.statement[i], time) > blanks(analysis, most, time))
            most = scale.statement[i];
    return most;
}

void losses_table(const Writer &out, const Analysis &analysis) {
    write_format(out, "<table class=\"losses\">\n<tr><th>Escala</th><th>Hojas perdidas, ahora</th>"
                      "<th>Hojas perdidas, antes</th></tr>\n");
    for (int s = 0; s < scale_count; s++) {
        const Scale &scale = analysis.scales[s];
        page_scale_row(out, scale);
        for (int t = 0; t < pass_count; t++) {
            // `analysis.sheets` counts every sheet read, the scale's sums only those that rated
            // all its statements: 50 read and 46 summed make 4 lost.
            long long lost = analysis.sheets - analysis.sums[s][t].sheets;
            write_format(out, "<td>");
            write_text_format(out, "%lld", lost);
            int most = most_blank(analysis, scale, t);
            // The named statement's blanks may be fewer than the sheets lost: two sheets that each
            // miss a different statement lose 2, yet neither statement has more than 1 blank.
            if (lost > 0)
                write_text_format(out,
                                  CP437_FORMAT(" (más por la afirmación %d, en blanco en %lld)",
                                               most + 1, blanks(analysis, most, t)));
            write_format(out, "</td>");
        }
        write_format(out, "</tr>\n");
    }
    write_format(out, "</table>\n");
}

void blank_statements(const Writer &out, const Analysis &analysis) {
    int listed = 0;
    // Goes through the whole bank, so statements that belong to no scale can be listed too.
    for (int i = 0; i < statement_count; i++) {
        double now = blank_percent(analysis, i, 0), past = blank_percent(analysis, i, 1);
        // Reaching the limit in one time is enough, and then both times are shown. Of 40 sheets, 4
        // blanks (10 %) list a statement and 3 (7.5 %) do not.
        if (now < many_blanks && past < many_blanks) continue;
        // The heading waits for the first listed statement, so no empty table is written; `listed`
        // later chooses between closing the table and the sentence that replaces it.
        if (listed++ == 0)
            write_format(out,
                         "<table class=\"blanks\">\n<tr><th>N.&#186;</th><th>Afirmaci&#243;n</th>"
                         "<th>En blanco, ahora</th><th>En blanco, antes</th></tr>\n");
        write_format(out, "<tr><td>%d</td><td>", i + 1);
        write_text(out, statements[i].text);
        write_format(out, "</td>");
        for (int t = 0; t < pass_count; t++) {
            char shown[32];
            write_format(out, "<td>");
            write_text_format(out, "%lld (%s %%)", blanks(analysis, i, t),
                              decimal_comma(shown, blank_percent(analysis, i, t), 1));
            write_format(out, "</td>");
        }
        write_format(out, "</tr>\n");
    }
    if (listed)
        write_format(out, "</table>\n");
    else
        page_paragraph(out, nullptr,
                       "Ninguna afirmación quedó en blanco en el 10 % de las hojas o más."_cp437);
}

} // namespace

// The prose here and the closing sentence of `blank_statements` spell out 10 %, so a change of
// `many_blanks` has to be made in all three places.
void blanks_section(const Writer &out, const Analysis &analysis) {
    page_section(out, "Las respuestas en blanco"_cp437,
                 "Una hoja sólo cuenta para una escala si responde todas sus afirmaciones: cada "
                 "afirmación en blanco le quita la hoja a todas las escalas a las que pertenece. "
                 "La primera tabla da, para cada escala y tiempo, las hojas perdidas así y la "
                 "afirmación que más veces quedó en blanco (una hoja interrumpida deja en blanco "
                 "todas las que siguen). La segunda, las afirmaciones que el 10 % de las hojas "
                 "o más dejó en blanco: quizá se entienden mal o incomodan."_cp437);
    losses_table(out, analysis);
    blank_statements(out, analysis);
}
