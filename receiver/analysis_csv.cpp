// The analysis's CSV: one header, then the scale rows and the statement rows, each
// row's fields in the header's order.
#include "receiver/analysis_csv.h"

namespace {

// clang-format off
constexpr const char *columns[] = {
    "nivel", "escala", "tiempo", "afirmacion", "n", "k", "media", "de", "alfa",
    "alfa_estandar", "ic95_inf", "ic95_sup", "r_item_total", "alfa_sin_item", "pct_1",
    "pct_7", "r_act_ant",
};
// clang-format on
static_assert(sizeof columns / sizeof columns[0] == 17);

// The values of the "tiempo" column, by time index.
constexpr const char *time_names[time_count] = {"act", "ant"};

// An unknown figure still takes up its field; leaving it out would shift the later ones under the
// wrong headings.
void put_figure(CsvRow &row, Figure f) {
    if (f.known)
        csv_decimal(row, f.value, 4);
    else
        csv_empty(row);
}

void put_empties(CsvRow &row, int count) {
    for (int i = 0; i < count; i++)
        csv_empty(row);
}

// The fields that name a row: "escala" or "afirmacion", the scale, the time and the
// statement's number (0: none).
void begin_row(CsvRow &row, std::FILE *out, CsvForm form, const Scale &scale, int time,
               int statement) {
    // Fills the first four columns. Statement numbers start at 1 here, so 0 is free to mark a
    // scale row.
    csv_begin_row(row, out, form);
    csv_text(row, statement ? "afirmacion" : "escala");
    csv_text(row, scale.name);
    csv_text(row, time_names[time]);
    if (statement)
        csv_integer(row, statement);
    else
        csv_empty(row);
}

// The calls must follow `columns`: 4 fields from begin_row, 2 counts, 6 figures, 2 empties, 2
// percentages and the stability make 17.
void write_scale_row(std::FILE *out, CsvForm form, const Scale &scale, int time,
                     const ScaleStatistics &st, Figure stability) {
    CsvRow row;
    begin_row(row, out, form, scale, time, 0);
    csv_integer(row, st.sheets);
    csv_integer(row, st.size);
    const Figure figures[] = {st.mean, st.deviation, st.alpha, st.standard_alpha, st.low, st.high};
    for (Figure f : figures)
        put_figure(row, f);
    put_empties(row, 2); // r_item_total, alfa_sin_item
    put_figure(row, st.ones);
    put_figure(row, st.sevens);
    put_figure(row, stability);
    csv_end_row(row);
}

// `i` is the position in the scale, which also indexes the item statistics. The fields again add
// up to 17: 4 + 1 + 1 + 2 + 4 + 4 + 1.
void write_statement_row(std::FILE *out, CsvForm form, const Scale &scale, int time,
                         const ScaleStatistics &st, int i) {
    const ItemStatistics &item = st.item[i];
    CsvRow row;
    // The stored numbers are 0-based; adding 1 also keeps the first statement from being taken for
    // a scale row.
    begin_row(row, out, form, scale, time, scale.statement[i] + 1);
    csv_integer(row, st.sheets);
    csv_empty(row); // k
    put_figure(row, item.mean);
    put_figure(row, item.deviation);
    put_empties(row, 4); // alfa, alfa_estandar, ic95_inf, ic95_sup
    const Figure figures[] = {item.rest_r, item.alpha_without, item.ones, item.sevens};
    for (Figure f : figures)
        put_figure(row, f);
    csv_empty(row); // r_act_ant
    csv_end_row(row);
}

} // namespace

// `results` must have been computed from this `analysis`, as both are read with the same scale
// index.
void write_analysis_csv(std::FILE *out, CsvForm form, const Analysis &analysis,
                        const AnalysisResults &results) {
    csv_start_file(out, form);
    CsvRow header;
    csv_begin_row(header, out, form);
    for (const char *name : columns)
        csv_text(header, name);
    csv_end_row(header);
    // The stability compares the two times, so it belongs to neither and is repeated in both rows
    // of its scale.
    for (int s = 0; s < scale_count; s++)
        for (int time = 0; time < time_count; time++)
            write_scale_row(out, form, analysis.scales[s], time, results.scale[s][time],
                            results.stability[s]);
    // A statement gets two rows for each scale that holds it, so one in both a ray's general and
    // total scales appears four times, with different item-total figures possible.
    for (int s = 0; s < scale_count; s++)
        for (int time = 0; time < time_count; time++)
            for (int i = 0; i < analysis.scales[s].size; i++)
                write_statement_row(out, form, analysis.scales[s], time, results.scale[s][time], i);
}
