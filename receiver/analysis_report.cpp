// The analysis report: the page's sections in order, each chart with a short paragraph
// on how to read it, written to "orva3-analisis.htm".
#include "receiver/analysis_report.h"

#include "output/writer.h"
#include "platform/files.h"
#include "receiver/analysis_charts.h"
#include "receiver/analysis_page.h"
#include "receiver/analysis_sections.h"
#include "receiver/decimal_text.h"
#include "receiver/screening.h"
#include "text/cp437.h"

namespace {

// The page's Spanish text spells out 0,2, 0,3 and 0,01 as words of its own, so a change to any of
// these three constants must be made there too.
constexpr double weak_correlation         = 0.2;
constexpr double weak_correlation_ceiling = 0.3;  // the upper end of its interval
// An absolute difference between two alphas, not a proportion.
constexpr double least_alpha_rise         = 0.01; // without the statement

// The page declares us-ascii, so anything beyond it must be written as an entity, as in the title.
// The class names here are repeated as plain strings wherever the sections write their markup, and
// a renamed one would silently lose its style. The "few" rules cover both a whole table and a
// single cell. The body and main elements opened here are closed by write_analysis_page.
const char *const page_head =
    "<!DOCTYPE html>\n"
    "<html lang=\"es\">\n<head>\n<meta charset=\"us-ascii\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<title>ORVA III: an&#225;lisis de las afirmaciones</title>\n"
    "<style>\n"
    "body { font-family: sans-serif; color: #222; max-width: 64em; margin: 1em auto; "
    "padding: 0 1em; }\n"
    "p.reading { background: #f3f6fa; border-left: 4px solid #2f6db5; padding: 0.5em 1em; }\n"
    "table { border-collapse: collapse; margin-bottom: 1.5em; }\n"
    "th, td { text-align: left; vertical-align: top; padding: 3px 6px; "
    "border-bottom: 1px solid #ddd; }\n"
    "tr.weak { background: #fdecea; }\n"
    ".few td, .few td .note, td.few { color: #666; }\n"
    "p.unstable { border-left: 4px solid #a40000; padding: 0.3em 1em; }\n"
    ".note { color: #a40000; font-size: 90%; margin-top: 0.3em; }\n"
    ".marks { color: #666; font-size: 90%; }\n"
    "svg text { font: 11px sans-serif; fill: #222; }\n"
    ".swatch { display: inline-block; width: 1em; height: 1em; vertical-align: middle; }\n"
    "td.figures { white-space: nowrap; }\n"
    /* Read by screen readers, out of sight: the figures that a chart draws. */
    ".visually-hidden { position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; "
    "overflow: hidden; clip: rect(0 0 0 0); clip-path: inset(50%); white-space: nowrap; "
    "border: 0; }\n"
    "</style>\n</head>\n<body>\n<main>\n";

// "Rayo 3, tipo A, general": what a statement counts for, with its marks.
void statement_marks(const Writer &out, const Statement &s) {
    // The flags are separate bits, tested one by one, so a statement may show both types and the
    // general mark at once.
    write_text_format(out, "Rayo %d", s.ray);
    if (s.flags & TYPE_A) write_text(out, ", tipo A");
    if (s.flags & TYPE_B) write_text(out, ", tipo B");
    if (s.flags & GENERAL) write_text(out, ", general");
    if (s.reversed) write_text(out, ", invertida");
    if (s.skipped) write_text(out, "; no puntúa"_cp437);
}

void intro(const Writer &out, const Analysis &analysis, const Screening &screening) {
    page_heading(out, 1, "ORVA III: análisis de las afirmaciones"_cp437);
    page_paragraph(
        out, nullptr,
        "Este informe muestra, con las hojas de respuestas recibidas, si las afirmaciones "
        "del cuestionario miden lo que dicen medir. Las afirmaciones de cada rayo forman "
        "cuatro escalas: la ~general~ (las que cuentan para el rayo en general), la del "
        "~tipo A~, la del ~tipo B~ y la ~total~ (todas las que puntúan para el rayo). "
        "Cada escala se estudia dos veces: con las respuestas sobre el presente "
        "(~ahora~) y con las respuestas sobre el pasado (~antes~). Una afirmación "
        "invertida cuenta al revés (8 menos la respuesta), y las que no puntúan no "
        "forman parte de ninguna escala."_cp437);
    page_paragraph(out, nullptr,
                   "Una hoja entra en el cálculo de una escala cuando tiene respondidas todas las "
                   "afirmaciones de la escala en ese tiempo; ~n~ es el número de esas hojas. Con "
                   "menos de 3 hojas no se calculan correlaciones ni alfas."_cp437);
    write_format(out, "<p>");
    // When every sheet read was also used, one number serves for both; otherwise the reader is
    // told the two, for instance 360 read and 350 used.
    if (screening.read == analysis.sheets)
        write_text_format(
            out,
            CP437_FORMAT("Hojas de respuestas leídas: ~%lld~, de las cuales ~%lld~ están completas "
                         "(con todas las preguntas respondidas).",
                         analysis.sheets, analysis.complete));
    else
        write_text_format(
            out, CP437_FORMAT(
                     "Hojas de respuestas leídas: ~%lld~; el análisis usa ~%lld~, de las cuales "
                     "~%lld~ están completas (con todas las preguntas respondidas).",
                     screening.read, analysis.sheets, analysis.complete));
    write_format(out, "</p>\n");
}

// The reason a listed sheet is left out or in doubt.
void listed_reason(const Writer &out, const ListedSheet &sheet) {
    // A name in `first` marks a copy, and only the sheet it repeats is given; an empty one means
    // that the sheet is listed for its careless signs.
    if (sheet.first[0]) {
        write_text(out, "Repetida: es copia de ");
        // Sheet names are UTF-8, unlike the code page 437 text around them, so they need their own
        // writer call.
        write_utf8_text(out, sheet.first);
        write_text(out, ", que cuenta en su lugar.");
        return;
    }
    const CarelessSigns &signs = sheet.signs;
    char share[32];
    // The share is of the ratings given, with a sheet that has none shown as 0 instead of dividing
    // by zero: 141 extremes among 282 ratings print as 50,0.
    write_text_format(
        out, CP437_FORMAT(
                 "Dudosa: la serie más larga de calificaciones iguales es de %d ahora y de %d "
                 "antes; el %s %% de sus calificaciones son 1 o 7.",
                 signs.longest_run[0], signs.longest_run[1],
                 decimal_comma(share, signs.rated ? 100.0 * signs.extremes / signs.rated : 0, 1)));
    // Decided for each sheet by its own mark, not by the option given on the command line.
    write_text(out, sheet.left_out ? " Queda fuera del análisis."_cp437
                                   : " Cuenta en el análisis."_cp437);
}

void screening_section(const Writer &out, const Screening &screening) {
    page_heading(out, 2, "Las hojas que cuentan");
    write_format(out, "<p class=\"reading\">");
    // The length of the run is printed from doubtful_run, so this text follows the constant by
    // itself.
    write_text_format(
        out, CP437_FORMAT(
                 "Una hoja ~repetida~ (el mismo mensaje recibido dos veces, o las mismas "
                 "respuestas enviadas otra vez) cuenta una sola vez: la primera copia. Una hoja "
                 "es ~dudosa~ cuando tiene %d o más calificaciones iguales seguidas en un "
                 "tiempo, en el orden del cuestionario: es la huella de quien contesta sin leer "
                 "las afirmaciones, y tales hojas suben el alfa de casi todas las escalas sin que "
                 "midan mejor. La opción ~--sin-dudosas~ las deja fuera.",
                 doubtful_run));
    write_format(out, "</p>\n");
    write_format(out, "<p>");
    // The sheets left out are the difference between those read and those used, which covers the
    // copies and, with the option, the doubtful ones: 360 read and 350 used leave 10 out.
    write_text_format(
        out, CP437_FORMAT(
                 "Hojas leídas: ~%lld~. Repetidas, fuera del análisis: ~%lld~. Dudosas: ~%lld~, "
                 "%s. El análisis descansa en ~%lld~ hojas y deja fuera ~%lld~; cada escala dice "
                 "con ~n~ cuántas de ellas la completan.",
                 screening.read, screening.copies, screening.doubtful,
                 screening.without_doubtful ? "fuera del análisis"_cp437
                                            : "contadas en el análisis"_cp437,
                 screening.used, screening.read - screening.used));
    write_format(out, "</p>\n");
    // Returns before the table is opened, and also before the line on unlisted sheets.
    if (screening.listed == 0) {
        page_paragraph(out, nullptr, "Ninguna hoja es repetida ni dudosa.");
        return;
    }
    write_format(out, "<table class=\"screened\">\n<tr><th>Hoja</th><th>Raz&#243;n</th></tr>\n");
    for (int i = 0; i < screening.listed; i++) {
        write_format(out, "<tr><td>");
        write_utf8_text(out, screening.sheet[i].name);
        write_format(out, "</td><td>");
        listed_reason(out, screening.sheet[i]);
        write_format(out, "</td></tr>\n");
    }
    write_format(out, "</table>\n");
    // The list may hold fewer sheets than were counted. The subtraction takes each listed sheet as
    // counted once, either as a copy or as doubtful: 150 copies and 70 doubtful with 200 listed
    // leave 20 to mention.
    long long unlisted = screening.copies + screening.doubtful - screening.listed;
    if (unlisted > 0) {
        write_format(out, "<p>");
        write_text_format(
            out,
            CP437_FORMAT("Y ~%lld~ hojas más, repetidas o dudosas, que no se listan.", unlisted));
        write_format(out, "</p>\n");
    }
}

void alpha_section(const Writer &out, const Analysis &analysis, const AnalysisResults &results) {
    page_section(out, "La consistencia de cada escala"_cp437,
                 "El ~alfa de Cronbach~ indica en qué grado las afirmaciones de una escala van en "
                 "la misma dirección, es decir, si miden una misma cosa. Llega hasta 1 (es "
                 "negativo cuando las afirmaciones se contradicen), y desde 0,7, la línea roja, se "
                 "suele considerar suficiente. Cada escala tiene dos barras: arriba la de las "
                 "respuestas de ahora, abajo la de las de antes. Una escala sin barra tiene un "
                 "alfa de cero o menos, con su cifra, o no tiene datos suficientes."_cp437);
    write_alpha_chart(out, analysis, results);
}

// Whether the scale's alpha is at least 0.01 higher without its `i`th statement.
bool raises_alpha(const ScaleStatistics &st, int i) {
    const ItemStatistics &item = st.item[i];
    // Both alphas must be known, and only a rise counts: from 0.800 to 0.812 is enough, to 0.806
    // is not, and a fall never is.
    return st.alpha.known && item.alpha_without.known &&
           item.alpha_without.value - st.alpha.value >= least_alpha_rise;
}

// Why statement `i` weakens its scale, for each time in which it does.
void weakness_note(const Writer &out, const ScaleStatistics (&times)[pass_count], int i) {
    // Meant for a statement that weakens the scale in at least one time; for any other the
    // sentence would have no reason after its colon.
    write_format(out, "<div class=\"note\">");
    write_text(out, "Debilita la escala:");
    const char *separator = "";
    for (int t = 0; t < pass_count; t++) {
        const ScaleStatistics &st  = times[t];
        const ItemStatistics &item = st.item[i];
        // Each time is judged alone, so a statement weak only now is given no reason for before.
        if (!weakens_scale(st, i)) continue;
        write_text_format(out, "%s %s,", separator, pass_names[t].page);
        // Set before the branch on constant items, so that the next time is set off with a
        // semicolon whichever branch this one takes.
        separator = ";";
        // Tested first because an item with a single answer has no correlation to quote; its
        // sentence is complete without figures.
        if (constant_item(item)) {
            write_text(out, " todas las hojas le dan la misma respuesta");
            continue;
        }
        // Three decimals, so that the two figures of a small change differ.
        char r[32], low[32], high[32], first[32], second[32];
        // Constant items are already dealt with, so when alpha does not rise, the low correlation
        // is the reason that remains.
        bool rises = raises_alpha(st, i);
        // raises_alpha has checked that both alphas are known, so their values can be printed
        // directly; the correlation and its interval may still be unknown when alpha rises, hence
        // page_figure below.
        if (rises)
            write_text_format(out, " sin ella el alfa sube de %s a %s, y",
                              decimal_comma(first, st.alpha.value, 3),
                              decimal_comma(second, item.alpha_without.value, 3));
        write_text_format(
            out, CP437_FORMAT(" su correlación con el resto es %s (IC 95 %%: %s a %s)",
                              page_figure(r, item.rest_r, 3), page_figure(low, item.rest_low, 3),
                              page_figure(high, item.rest_high, 3)));
        if (!rises) write_text(out, ", menor que 0,2 aun en el extremo alto del intervalo");
    }
    write_text(out, ".");
    write_format(out, "</div>");
}

void statement_row(const Writer &out, const Analysis &analysis, const Scale &scale,
                   const ScaleStatistics (&times)[pass_count], const AnalysisResults &results,
                   int i, bool weak) {
    // `i` finds the statement's figures within the scale, `number` its text and its printed number
    // in the questionnaire; mixing the two would describe another statement.
    int number = scale.statement[i];
    write_format(out, "<tr%s><td>%d</td><td>", weak ? " class=\"weak\"" : "", number + 1);
    write_text(out, statements[number].text);
    if (weak) weakness_note(out, times, i);
    // Independent of `weak`: a statement can fit its scale well enough and still go better with
    // another ray, so the note may appear in a row without the red background.
    misplaced_note(out, analysis, results, number);
    write_format(out, "</td><td>");
    write_item_bars(out, times, i);
    write_format(out, "</td><td class=\"figures\">");
    // Both times share one cell, a line each, so the break goes only between them.
    for (int t = 0; t < pass_count; t++) {
        char shown[32];
        write_text_format(out, "%s %s", pass_names[t].page,
                          page_figure(shown, times[t].item[i].alpha_without, 2));
        if (t + 1 < pass_count) write_format(out, "<br>");
    }
    write_format(out, "</td></tr>\n");
}

// "ahora 0,81 (IC 95 %: 0,77 a 0,83; n = 358)", or why there is no alpha.
void alpha_with_interval(const Writer &out, const ScaleStatistics &st, int t) {
    char alpha[32], low[32], high[32];
    // Without an alpha the reader learns which case it is: sheets enough but all with the same
    // sum, or no figure at all.
    if (st.alpha.known)
        write_text_format(out, " %s %s (IC 95 %%: %s a %s; n = %lld)", pass_names[t].page,
                          page_figure(alpha, st.alpha, 2), page_figure(low, st.low, 2),
                          page_figure(high, st.high, 2), st.sheets);
    else
        write_text_format(out, " %s %s (n = %lld)", pass_names[t].page,
                          constant_scale(st) ? "sin variación"_cp437 : "sin dato", st.sheets);
}

// " ahora 0,81, antes 0,83.": an omega of the scale in each time.
void omegas(const Writer &out, const ScaleStatistics (&times)[pass_count],
            Figure ScaleStatistics::*omega) {
    // The pointer to member lets one loop print either omega; the caller writes the label first,
    // and the loop ends the sentence with its full stop.
    for (int t = 0; t < pass_count; t++) {
        char shown[32];
        write_text_format(out, " %s %s%s", pass_names[t].page,
                          page_figure(shown, times[t].*omega, 2), t + 1 < pass_count ? "," : ".");
    }
}

// The warning of a scale whose figures rest on too few sheets in some time.
void unstable_warning(const Writer &out, const ScaleStatistics (&times)[pass_count]) {
    // One short time is enough for the warning, but the list below names only the times that are
    // short.
    bool few = false;
    for (const ScaleStatistics &st : times)
        few = few || st.sheets < steady_sheets;
    if (!few) return;
    write_format(out, "<p class=\"unstable\">");
    write_text(out, "Con menos de 100 hojas, las cifras de la escala son inestables y no se "
                    "señala ninguna afirmación:"_cp437);
    const char *separator = "";
    for (int t = 0; t < pass_count; t++)
        if (times[t].sheets < steady_sheets) {
            write_text_format(out, "%s %s, n = %lld", separator, pass_names[t].page,
                              times[t].sheets);
            separator = ";";
        }
    // The grey is mentioned under the same limit that gives the table its "few" class in
    // scale_section, so the words and the colours agree.
    write_text(out, times[0].sheets < few_sheets || times[1].sheets < few_sheets
                        ? ". Con menos de 30, en gris."
                        : ".");
    write_format(out, "</p>\n");
}

void scale_section(const Writer &out, const Analysis &analysis, const Scale &scale,
                   const ScaleStatistics (&times)[pass_count], const AnalysisResults &results) {
    // The scale's name becomes the heading's anchor, so it has to be unique in the page and fit
    // for an id.
    write_format(out, "<h3 id=\"%s\">", scale.name);
    write_text_format(out, "Rayo %d, %s (%s)", scale.ray, scale_kind_name(scale.kind), scale.name);
    write_format(out, "</h3>\n");
    unstable_warning(out, times);
    write_format(out, "<p>");
    write_text_format(out, "%d afirmaciones. Alfa:", scale.size);
    // The paragraph is one run of text built in pieces: after the last alpha the loop itself
    // writes the label that the call to omegas completes.
    for (int t = 0; t < pass_count; t++) {
        alpha_with_interval(out, times[t], t);
        write_text(out, t + 1 < pass_count ? "," : ". Omega total:");
    }
    omegas(out, times, &ScaleStatistics::omega_total);
    // Hierarchical omega looks for a factor above the two types, so it is shown just for the scale
    // that gathers all of a ray's scored statements.
    if (scale.kind == ScaleKind::All) {
        write_text(out, " Omega jerárquico:"_cp437);
        omegas(out, times, &ScaleStatistics::omega_general);
    }
    // The rows mix figures of both times, so the time with fewer sheets decides whether the whole
    // table turns grey.
    long long fewest = times[0].sheets < times[1].sheets ? times[0].sheets : times[1].sheets;
    write_format(out,
                 "</p>\n<table class=\"items%s\">\n<tr><th>N.&#186;</th><th>Afirmaci&#243;n</th>"
                 "<th>Correlaci&#243;n con el resto</th><th>Alfa sin ella</th></tr>\n",
                 fewest < few_sheets ? " few" : "");
    // The statements that weaken the scale first, then the others, each group in order.
    for (int pass = 0; pass < pass_count; pass++)
        for (int i = 0; i < scale.size; i++) {
            // Weakness in either time puts the statement in the first group and on the red
            // background.
            bool weak = weakens_scale(times[0], i) || weakens_scale(times[1], i);
            // Round 0 takes the weak statements and round 1 the others, so each is written exactly
            // once. With six statements of which 2 and 5 are weak, the order is 2, 5, 0, 1, 3, 4.
            // `pass` counts these rounds here, not the times now and before.
            if (weak == (pass == 0)) statement_row(out, analysis, scale, times, results, i, weak);
        }
    write_format(out, "</table>\n");
}

void statements_section(const Writer &out, const Analysis &analysis,
                        const AnalysisResults &results) {
    page_section(out, "Las afirmaciones de cada escala"_cp437,
                 "Para cada escala, la barra de cada afirmación es su ~correlación~ con la suma "
                 "de las demás afirmaciones de la escala, de -1 a 1: arriba ahora, abajo antes. "
                 "Una afirmación que funciona bien tiene una correlación claramente positiva; "
                 "por debajo de 0,2, la línea roja, aporta poco, y si la barra va hacia la "
                 "izquierda, contradice a las demás. Cada cifra tiene su intervalo de confianza "
                 "del 95 %: con pocas hojas es ancho, y la cifra podría ser otra. Una afirmación "
                 "~debilita~ su escala cuando su correlación es menor que 0,2 y aun el extremo "
                 "alto de su intervalo es menor que 0,3, cuando el alfa de la escala sube al "
                 "menos 0,01 sin ella (la última columna da el alfa sin ella) o cuando todas "
                 "las hojas le dan la misma respuesta. Las que debilitan su escala aparecen "
                 "primero, sobre fondo rojo, con la razón; con menos de 100 hojas no se señala "
                 "ninguna. Junto al alfa, el ~omega total~ dice qué parte de la variación de "
                 "la suma se debe a lo que las afirmaciones tienen en común (un solo factor), y "
                 "en la escala total de cada rayo el ~omega jerárquico~, qué parte se debe a "
                 "un factor general por encima de los dos tipos. Con solo dos factores de grupo "
                 "esa cifra es poco firme: léala junto a la correlación entre los tipos A y B "
                 "(más abajo)."_cp437);
    // results.scale[s] holds the statistics of both times, and they travel together because each
    // row and note compares the two.
    for (int s = 0; s < scale_count; s++)
        scale_section(out, analysis, analysis.scales[s], results.scale[s], results);
}

void agreement_section(const Writer &out, const Analysis &analysis,
                       const AnalysisResults &results) {
    page_section(out, "El acuerdo entre ahora y antes"_cp437,
                 "Cada barra es la correlación entre la suma de una escala ahora y la suma de la "
                 "misma escala antes, entre las hojas completas en los dos tiempos (~n~, junto "
                 "a la cifra). Las dos respuestas se dan en una misma sesión: la de antes es el "
                 "recuerdo que la persona tiene de sí. La cifra dice, pues, cuánto se parecen "
                 "las dos descripciones, no si la escala mide algo estable en el tiempo. Cerca "
                 "de 1, quien se describe alto ahora también se describe alto antes; cerca de 0, "
                 "las dos descripciones ordenan a las personas de otro modo."_cp437);
    write_stability_chart(out, analysis, results);
}

void answers_section(const Writer &out, const Analysis &analysis) {
    page_section(out, "Las respuestas de cada afirmación"_cp437,
                 "Cada barra reparte las respuestas dadas a una afirmación (sin las que quedaron "
                 "sin responder) entre las siete respuestas posibles, de Definitivamente Verdadero "
                 "a la izquierda a Definitivamente Falso a la derecha: arriba ahora, abajo antes. "
                 "Si casi todos eligen la misma respuesta, la afirmación distingue poco entre "
                 "personas. Las respuestas se muestran tal como se dieron, también las de la "
                 "afirmación invertida."_cp437);
    // The colours mean the same in all the bars, so one legend before the table is enough.
    write_answer_legend(out);
    write_format(out, "<table class=\"answers\">\n<tr><th>N.&#186;</th><th>Afirmaci&#243;n</th>"
                      "<th>Respuestas</th></tr>\n");
    // Goes through the whole questionnaire instead of the scales, so each statement appears once,
    // including those that do not score, which statement_marks points out.
    for (int i = 0; i < statement_count; i++) {
        write_format(out, "<tr><td>%d</td><td>", i + 1);
        write_text(out, statements[i].text);
        write_format(out, "<div class=\"marks\">");
        statement_marks(out, statements[i]);
        write_format(out, "</div></td><td>");
        write_answer_bars(out, analysis.answers[i]);
        write_format(out, "</td></tr>\n");
    }
    write_format(out, "</table>\n");
}

} // namespace

// Knownness has to be tested as well, since unknown_figure also carries a 0 and would pass for an
// item without variation.
bool constant_item(const ItemStatistics &item) {
    return item.deviation.known && item.deviation.value == 0;
}

// The minimum of sheets keeps a scale with hardly any data from being described as one without
// variation; alpha_with_interval then says "sin dato".
bool constant_scale(const ScaleStatistics &st) {
    return st.sheets >= least_sheets && st.deviation.known && st.deviation.value == 0;
}

// The single judge of weakness: the order of the rows, their background and the reasons in
// weakness_note all come from here, so a new reason must also be given its words in that note.
bool weakens_scale(const ScaleStatistics &st, int i) {
    // Comes before all the reasons, so below 100 sheets not even a constant item is flagged.
    if (st.sheets < steady_sheets) return false;
    const ItemStatistics &item = st.item[i];
    if (constant_item(item) || raises_alpha(st, i)) return true;
    // Both limits must hold, and an unknown figure meets neither. A correlation of 0.15 whose
    // interval ends at 0.28 is flagged; the same one ending at 0.35 is not, as the data still
    // allow a fair correlation.
    return item.rest_r.known && item.rest_r.value < weak_correlation && item.rest_high.known &&
           item.rest_high.value < weak_correlation_ceiling;
}

void write_analysis_page(std::FILE *stream, const Analysis &analysis,
                         const AnalysisResults &results, const Screening &screening) {
    // The literals marked _cp437 reach the writer in that code page, so it must be told the same
    // character set for their accents to come out right.
    Writer out = {stream, OutputForm::page, CharacterSet::cp437};
    // Passed as an argument and not as the format, because the style sheet contains percent signs
    // that would be taken for conversions.
    write_format(out, "%s", page_head);
    intro(out, analysis, screening);
    screening_section(out, screening);
    alpha_section(out, analysis, results);
    // Its text sends the reader further down for the correlation between types A and B, so
    // relations_section has to come later.
    statements_section(out, analysis, results);
    misplaced_section(out, analysis, results);
    agreement_section(out, analysis, results);
    relations_section(out, analysis, results);
    blanks_section(out, analysis);
    answers_section(out, analysis);
    write_format(out, "</main>\n</body>\n</html>\n");
}

// Expects results already computed from this analysis, and the screening that chose its sheets.
bool write_analysis_report(const Analysis &analysis, const AnalysisResults &results,
                           const Screening &screening) {
    Replacement file;
    // The stream may be used only after this succeeds; a failure here means that no page is
    // written at all.
    if (!begin_replacement(file, analysis_report_name, LineEnds::LineFeed)) return false;
    write_analysis_page(file.stream, analysis, results, screening);
    // The sections return nothing about their writes, so the outcome reported to the caller rests
    // on this result.
    return finish_replacement(file, false);
}
