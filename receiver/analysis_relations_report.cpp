// The report's sections on statements and scales together, from the correlations of
// each time over the sheets that rated every statement: the statements that seem to
// measure another ray, and how the scales of the rays relate.
#include "output/writer.h"
#include "receiver/analysis_page.h"
#include "receiver/analysis_scales.h"
#include "receiver/analysis_sections.h"
#include "receiver/decimal_text.h"
#include "text/cp437.h"

namespace {

// The ray that `statement` seems to measure in time `t`, when its figures are steady.
int steady_misplaced_ray(const ScaleRelations &relations, int statement) {
    // Rays count from 1, so 0 can mean none and callers may use the result as a condition. With 99
    // sheets nothing is reported; with 100 misplaced_ray decides.
    return relations.sheets >= steady_sheets ? misplaced_ray(relations, statement) : 0;
}

// One time is enough. The list in misplaced_section and the text of misplaced_note both rest on
// this test, so a listed statement has its note.
bool misplaced_in_some_time(const AnalysisResults &results, int statement) {
    for (const ScaleRelations &relations : results.relations)
        if (steady_misplaced_ray(relations, statement)) return true;
    return false;
}

// The sheets behind each time's figures ("ahora n = 350, antes n = 347"), and the
// warning when a time's rest on fewer than 100.
void relations_sheets(const Writer &out, const AnalysisResults &results) {
    write_format(out, "<p>");
    // Continues the sentence that the section's reading paragraph leaves open with a colon; the
    // comma goes only before the second time.
    for (int t = 0; t < pass_count; t++)
        write_text_format(out, "%s %s n = %lld", t ? "," : "", pass_names[t].page,
                          results.relations[t].sheets);
    write_format(out, ".</p>\n");
    for (const ScaleRelations &relations : results.relations)
        if (relations.sheets < steady_sheets) {
            page_paragraph(out, "unstable",
                           "Con menos de 100 hojas que respondan todas las afirmaciones de un "
                           "tiempo, estas cifras son inestables, y en ese tiempo no se señala "
                           "ninguna afirmación."_cp437);
            // The warning speaks of both times in general, so it is written once even when both
            // are short of sheets.
            return;
        }
}

// The other ray's scale whose sum correlates most with scale `s`'s; -1 when none.
int closest_other_scale(const ScaleRelations &relations, int s) {
    int best = -1;
    for (int t = 0; t < scale_count; t++) {
        // Signed values are compared, so a strong negative correlation does not count as close.
        Figure f = relations.scale_r[s][t];
        // The scales lie in groups of scale_kinds, one group per ray, so equal quotients mean the
        // same ray: with four kinds, scales 4 to 7 all give 1. This also leaves out `s` itself.
        if (t / scale_kinds == s / scale_kinds || !f.known) continue;
        // The test for a negative `best` comes first because it guards the index in the
        // comparison; on a tie the earlier scale stays.
        if (best < 0 || f.value > relations.scale_r[s][best].value) best = t;
    }
    return best;
}

// "0,62 (0,71)": a correlation and its disattenuated value.
void raw_and_corrected(const Writer &out, Figure raw, Figure corrected) {
    // Both figures are arguments of the same call, so each needs its own buffer; a shared one
    // would print the second figure twice.
    char first[32], second[32];
    write_text_format(out, "%s (%s)", page_figure(first, raw, 2),
                      page_figure(second, corrected, 2));
}

void type_table(const Writer &out, const Analysis &analysis, const AnalysisResults &results) {
    // Markup goes out through write_format with its accents as entities, page text through
    // write_text and its relatives. The headings fix the order now, then before, which the loop
    // over results.relations has to match.
    write_format(out, "<table class=\"types\">\n<tr><th>Rayo</th><th>Tipo A con tipo B, ahora</th>"
                      "<th>Tipo A con tipo B, antes</th></tr>\n");
    for (int ray = 1; ray <= ray_count; ray++) {
        // The indices serve both for the scales' names and for the rows and columns of the
        // correlation matrices.
        int a = scale_index(ray, ScaleKind::TypeA), b = scale_index(ray, ScaleKind::TypeB);
        write_format(out, "<tr><td>%d (%s, %s)</td>", ray, analysis.scales[a].name,
                     analysis.scales[b].name);
        for (const ScaleRelations &relations : results.relations) {
            page_cell(out, relations.sheets);
            raw_and_corrected(out, relations.scale_r[a][b], relations.corrected[a][b]);
            write_format(out, "</td>");
        }
        write_format(out, "</tr>\n");
    }
    write_format(out, "</table>\n");
}

void closest_table(const Writer &out, const Analysis &analysis, const AnalysisResults &results) {
    write_format(out, "<table class=\"closest\">\n<tr><th>Escala</th><th>La de otro rayo m&#225;s "
                      "cercana, ahora</th><th>La de otro rayo m&#225;s cercana, antes</th></tr>\n");
    for (int s = 0; s < scale_count; s++) {
        const Scale &scale = analysis.scales[s];
        page_scale_row(out, scale);
        for (const ScaleRelations &relations : results.relations) {
            // Chosen separately for each time, so the two cells of a row may name different
            // scales.
            int t = closest_other_scale(relations, s);
            page_cell(out, relations.sheets);
            // A scale with no known correlation outside its ray gives -1, which must not be used
            // as an index.
            if (t < 0) {
                write_text(out, "sin dato");
            } else {
                write_text_format(out, "%s: ", analysis.scales[t].name);
                raw_and_corrected(out, relations.scale_r[s][t], relations.corrected[s][t]);
            }
            write_format(out, "</td>");
        }
        write_format(out, "</tr>\n");
    }
    write_format(out, "</table>\n");
}

} // namespace

// Writes nothing for a statement that is not misplaced, so callers need no test of their own. The
// table of misplaced statements and the tables of each scale both call it.
void misplaced_note(const Writer &out, const Analysis &analysis, const AnalysisResults &results,
                    int statement) {
    if (!misplaced_in_some_time(results, statement)) return;
    // The comparison shown is with the total scale of the statement's own ray, whichever of the
    // ray's scales the reader is looking at.
    int own = scale_index(statements[statement].ray, ScaleKind::All);
    write_format(out, "<div class=\"note\">");
    write_text(out, "Esta afirmación parece medir el rayo"_cp437);
    // The opening words already contain "el rayo", so the first time adds only its number; a
    // second one needs "; el rayo" before its own.
    const char *separator = "";
    for (int t = 0; t < pass_count; t++) {
        const ScaleRelations &relations = results.relations[t];
        int ray                         = steady_misplaced_ray(relations, statement);
        if (!ray) continue;
        // Relies on misplaced_ray naming a ray only when `best` holds a scale, since the index is
        // used below without a test.
        int best = relations.best[statement];
        char other[32], mine[32];
        write_text_format(
            out, CP437_FORMAT("%s %d %s: su correlación con %s es %s, y con el resto de %s, %s",
                              separator, ray, pass_names[t].page, analysis.scales[best].name,
                              page_figure(other, relations.item_scale[statement][best], 2),
                              analysis.scales[own].name,
                              page_figure(mine, relations.item_scale[statement][own], 2)));
        separator = "; el rayo";
    }
    write_text(out, ".");
    write_format(out, "</div>");
}

void misplaced_section(const Writer &out, const Analysis &analysis,
                       const AnalysisResults &results) {
    page_section(out, "Afirmaciones que parecen medir otro rayo"_cp437,
                 "Cada afirmación se compara con la suma de cada una de las 28 escalas: con las "
                 "escalas a las que pertenece, sin ella misma (su correlación con el resto); con "
                 "las demás, con la suma entera. Si su correlación con una escala de otro rayo "
                 "supera en 0,10 o más a la que tiene con el resto de la escala total de su "
                 "propio rayo, la afirmación parece medir ese otro rayo, y quizá esté mal "
                 "clasificada. Estas cifras salen de las hojas que responden todas las "
                 "afirmaciones de ese tiempo:"_cp437);
    relations_sheets(out, results);
    int listed = 0;
    for (int i = 0; i < statement_count; i++) {
        if (!misplaced_in_some_time(results, i)) continue;
        // The table is opened at the first statement found, so an empty list leaves no bare
        // heading row; the same count decides afterwards between closing the table and saying that
        // there is none.
        if (listed++ == 0)
            write_format(
                out, "<table class=\"misplaced\">\n<tr><th>N.&#186;</th><th>Afirmaci&#243;n</th>"
                     "</tr>\n");
        write_format(out, "<tr><td>%d</td><td>", i + 1);
        write_text(out, statements[i].text);
        misplaced_note(out, analysis, results, i);
        write_format(out, "</td></tr>\n");
    }
    if (listed)
        write_format(out, "</table>\n");
    else
        page_paragraph(out, nullptr, "Ninguna afirmación parece medir otro rayo."_cp437);
}

void relations_section(const Writer &out, const Analysis &analysis,
                       const AnalysisResults &results) {
    page_section(out, "Cómo se relacionan las escalas"_cp437,
                 "Si los dos tipos de un rayo son cosas distintas, sus escalas correlacionan "
                 "claramente menos que 1; si los rayos son distintos, una escala correlaciona "
                 "menos con las de otros rayos que con las del suyo. Cada cifra es la "
                 "correlación entre las sumas de dos escalas, y entre paréntesis la misma "
                 "~desatenuada~ (dividida por la raíz de los dos alfas): la que tendrían sin el "
                 "error de medida. Una desatenuada cerca de 1, o por encima, dice que las dos "
                 "escalas miden lo mismo. Estas cifras salen de las hojas que responden todas "
                 "las afirmaciones de ese tiempo:"_cp437);
    // Both tables use the same sheets, so their counts and the warning are given once, before
    // them.
    relations_sheets(out, results);
    // The tables follow the reading paragraph: first the two types within a ray, then each scale
    // against those of other rays.
    type_table(out, analysis, results);
    closest_table(out, analysis, results);
}
