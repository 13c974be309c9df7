// The analysis's CSV: one header, then the scale rows, the statement rows, the rows of
// each statement against each scale and those of each scale against each scale. Every
// row is a set of fields by column, written in the header's order.
#include "receiver/analysis_csv.h"

namespace {

// ORDER: column_names.
enum Column {
    // The enumerators index both Row::field and column_names, so a new column goes in the same
    // place in both lists. The static_assert notices a missing name, but not two names in the
    // wrong order.
    nivel,
    escala,
    tiempo,
    afirmacion,
    n,
    k,
    media,
    de,
    alfa,
    alfa_estandar,
    ic95_inf,
    ic95_sup,
    r_item_total,
    alfa_sin_item,
    pct_1,
    pct_7,
    r_act_ant,
    n_act_ant,
    n_respuestas,
    pct_sin_respuesta,
    r_item_total_inf,
    r_item_total_sup,
    mejor_escala,
    r_mejor_escala,
    omega_total,
    omega_jerarquico,
    otra_escala,
    r,
    r_desatenuada,
    // Stays last, so that its value is the number of columns; it sizes each row's array and checks
    // the list of names.
    column_count
};
// clang-format off
constexpr const char *column_names[] = {
    "nivel", "escala", "tiempo", "afirmacion", "n", "k", "media", "de", "alfa",
    "alfa_estandar", "ic95_inf", "ic95_sup", "r_item_total", "alfa_sin_item", "pct_1",
    "pct_7", "r_act_ant", "n_act_ant", "n_respuestas", "pct_sin_respuesta",
    "r_item_total_inf", "r_item_total_sup", "mejor_escala", "r_mejor_escala", "omega_total",
    "omega_jerarquico", "otra_escala", "r", "r_desatenuada",
};
// clang-format on
static_assert(sizeof column_names / sizeof column_names[0] == column_count);

// A row's fields by column; a field left alone stays empty.
struct Field {
    // Empty comes first and so is 0, which makes a zeroed field an empty one. The kind tells
    // write_row which of the three values below to read.
    enum { Empty, Text, Integer, Number } kind;
    // Only the pointer is held, so the text must live until the row is written.
    const char *text;
    long long integer;
    double number;
};
struct Row {
    Field field[column_count];
};

void set_text(Row &row, Column c, const char *text) { row.field[c] = {Field::Text, text, 0, 0}; }
void set_integer(Row &row, Column c, long long value) {
    row.field[c] = {Field::Integer, nullptr, value, 0};
}
// An unknown figure leaves the field untouched, so in a row fresh from begin_row it comes out
// blank instead of as a misleading 0.
void set_figure(Row &row, Column c, Figure f) {
    if (f.known) row.field[c] = {Field::Number, nullptr, 0, f.value};
}

// Walks the whole array in column order, whatever the setters filled, so each row has as many
// fields as the header.
void write_row(std::FILE *out, CsvForm form, const Row &row) {
    CsvRow csv;
    csv_begin_row(csv, out, form);
    for (const Field &f : row.field)
        switch (f.kind) {
        // An empty field still takes its place in the row; skipping it would shift the later ones
        // a column to the left.
        case Field::Empty: csv_empty(csv); break;
        case Field::Text: csv_text(csv, f.text); break;
        case Field::Integer: csv_integer(csv, static_cast<long>(f.integer)); break;
        case Field::Number: csv_decimal(csv, f.number, 4); break;
        }
    csv_end_row(csv);
}

// A row of kind `level` about `scale` in `time` over `sheets` sheets; `statement` is the
// statement's number, 0 for none.
Row begin_row(const char *level, const Scale &scale, int time, int statement, long long sheets) {
    // The empty braces zero every field, which makes its kind Empty; the callers then set only
    // what applies to their kind of row.
    Row row = {};
    set_text(row, nivel, level);
    set_text(row, escala, scale.name);
    set_text(row, tiempo, pass_names[time].suffix);
    // Callers pass the statement's index plus one, so the first statement is 1 and 0 is free to
    // mean none.
    if (statement) set_integer(row, afirmacion, statement);
    set_integer(row, n, sheets);
    return row;
}

void write_scale_row(std::FILE *out, CsvForm form, const Analysis &analysis,
                     const AnalysisResults &results, int s, int time) {
    const ScaleStatistics &st = results.scale[s][time];
    Row row                   = begin_row("escala", analysis.scales[s], time, 0, st.sheets);
    set_integer(row, k, st.size);
    set_figure(row, media, st.mean);
    set_figure(row, de, st.deviation);
    set_figure(row, alfa, st.alpha);
    set_figure(row, alfa_estandar, st.standard_alpha);
    set_figure(row, ic95_inf, st.low);
    set_figure(row, ic95_sup, st.high);
    set_figure(row, pct_1, st.ones);
    set_figure(row, pct_7, st.sevens);
    // The agreement between the two times belongs to the scale and not to one time, so both rows
    // of a scale carry the same r_act_ant and n_act_ant.
    set_figure(row, r_act_ant, results.stability[s]);
    set_integer(row, n_act_ant, analysis.stability[s].sheets);
    set_figure(row, omega_total, st.omega_total);
    set_figure(row, omega_jerarquico, st.omega_general);
    write_row(out, form, row);
}

// `i` is the statement's position within the scale, while scale.statement[i] is its index in the
// whole questionnaire. A statement of several scales gets a row in each: the item figures differ
// from scale to scale, the blanks and the best scale do not.
void write_statement_row(std::FILE *out, CsvForm form, const Analysis &analysis,
                         const AnalysisResults &results, int s, int time, int i) {
    const Scale &scale         = analysis.scales[s];
    const ScaleStatistics &st  = results.scale[s][time];
    const ItemStatistics &item = st.item[i];
    const ScaleRelations &rel  = results.relations[time];
    int statement              = scale.statement[i];
    Row row                    = begin_row("afirmacion", scale, time, statement + 1, st.sheets);
    set_figure(row, media, item.mean);
    set_figure(row, de, item.deviation);
    set_figure(row, r_item_total, item.rest_r);
    set_figure(row, alfa_sin_item, item.alpha_without);
    set_figure(row, pct_1, item.ones);
    set_figure(row, pct_7, item.sevens);
    // Slot 0 of the answer counts holds the blanks. The base is every sheet of the analysis, not
    // the row's `n`, which counts the sheets behind the scale's figures: 350 sheets with 7 blanks
    // give 343 answers and 2 % unanswered.
    long long blank = analysis.answers[statement][time][0];
    set_integer(row, n_respuestas, analysis.sheets - blank);
    if (analysis.sheets > 0)
        set_figure(row, pct_sin_respuesta, figure_of(100.0 * blank / analysis.sheets));
    set_figure(row, r_item_total_inf, item.rest_low);
    set_figure(row, r_item_total_sup, item.rest_high);
    // A negative index means that no scale was found, and it must not reach the two arrays below;
    // both fields then stay empty.
    if (rel.best[statement] >= 0) {
        set_text(row, mejor_escala, analysis.scales[rel.best[statement]].name);
        set_figure(row, r_mejor_escala, rel.item_scale[statement][rel.best[statement]]);
    }
    write_row(out, form, row);
}

// The 141 x 28 correlations of a time, each statement's 28 together.
void write_statement_scale_rows(std::FILE *out, CsvForm form, const Analysis &analysis,
                                const ScaleRelations &rel, int time) {
    for (int i = 0; i < statement_count; i++)
        for (int s = 0; s < scale_count; s++) {
            // Here `escala` is the scale compared with the statement, whether or not the statement
            // belongs to it.
            Row row = begin_row("afirmacion_escala", analysis.scales[s], time, i + 1, rel.sheets);
            set_figure(row, r, rel.item_scale[i][s]);
            write_row(out, form, row);
        }
}

// Writes the full square, so each pair appears in both orders and each scale also meets itself.
// Filtering on `escala` alone therefore finds all the relations of a scale.
void write_scale_scale_rows(std::FILE *out, CsvForm form, const Analysis &analysis,
                            const ScaleRelations &rel, int time) {
    for (int s = 0; s < scale_count; s++)
        for (int t = 0; t < scale_count; t++) {
            Row row = begin_row("escala_escala", analysis.scales[s], time, 0, rel.sheets);
            set_text(row, otra_escala, analysis.scales[t].name);
            set_figure(row, r, rel.scale_r[s][t]);
            set_figure(row, r_desatenuada, rel.corrected[s][t]);
            write_row(out, form, row);
        }
}

} // namespace

// `results` must have been computed from this same `analysis`: names and sizes come from one and
// figures from the other, matched by index alone.
void write_analysis_csv(std::FILE *out, CsvForm form, const Analysis &analysis,
                        const AnalysisResults &results) {
    csv_start_file(out, form);
    CsvRow header;
    csv_begin_row(header, out, form);
    for (const char *name : column_names)
        csv_text(header, name);
    csv_end_row(header);
    // Time is the inner loop, so the two rows of a scale stand together; in the correlation blocks
    // further down it is the outer one, because the relations are kept per time.
    for (int s = 0; s < scale_count; s++)
        for (int time = 0; time < pass_count; time++)
            write_scale_row(out, form, analysis, results, s, time);
    for (int s = 0; s < scale_count; s++)
        for (int time = 0; time < pass_count; time++)
            for (int i = 0; i < analysis.scales[s].size; i++)
                write_statement_row(out, form, analysis, results, s, time, i);
    for (int time = 0; time < pass_count; time++)
        write_statement_scale_rows(out, form, analysis, results.relations[time], time);
    for (int time = 0; time < pass_count; time++)
        write_scale_scale_rows(out, form, analysis, results.relations[time], time);
}
