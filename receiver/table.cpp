// The CSV table: the header and each sheet's row come from one walk over the columns,
// so that names and values can never fall out of step. The chart figures are the
// report's own: the same tallies, the same row values and the same float percentages.
#include "receiver/table.h"

#include "model/bank.h"
#include "model/sheet.h"
#include "receiver/csv.h"
#include "report/scoring.h"

#include <cstdio>

namespace {

// clang-format off
constexpr const char *answer_columns[demographic_count] = {
    //  column                          item
    "nombre",                       //  1 Nombre
    "ubicacion_actual",             //  2 Ubicación actual
    "lugar_nacimiento",             //  3 Lugar de nacimiento
    "fecha_hora_nacimiento",        //  4 Fecha y hora de nacimiento
    "ocupacion_actual",             //  5 Ocupación actual
    "ocupaciones_anteriores",       //  6 Ocupaciones anteriores
    "materias_favoritas",           //  7 Materias favoritas
    "aficiones",                    //  8 Aficiones
    "objetivos_vida",               //  9 Objetivos de vida
    "factores_esoterismo",          // 10 Factores que lo condujeron a estudiar esoterismo
    "tiempo_esoterismo",            // 11 Por cuánto tiempo ha estudiado esoterismo
    "tiempo_valdrane",              // 12 ... a Valdrane
    "tiempo_siete_rayos",           // 13 ... los siete rayos
    "tiempo_astrologia_mundial",    // 14 ... astrología mundial
    "tiempo_astrologia_esoterica",  // 15 ... astrología esotérica
    "rayo_monadico",                // 16 Rayo monádico estimado
    "confianza_monadico",           // 17 Confianza en la estimación del rayo monádico
    "rayo_alma",                    // 18 Rayo del Alma estimado
    "confianza_alma",               // 19
    "rayo_personalidad",            // 20 Rayo de la personalidad estimado
    "confianza_personalidad",       // 21
    "rayo_mental",                  // 22 Rayo del vehículo mental estimado
    "confianza_mental",             // 23
    "rayo_astral",                  // 24 Rayo del vehículo astral estimado
    "confianza_astral",             // 25
    "rayo_fisico",                  // 26 Rayo del vehículo físico estimado
    "confianza_fisico",             // 27
};
// clang-format on
static_assert(sizeof answer_columns / sizeof answer_columns[0] == demographic_count);

struct TableView {
    ChartView view;
    const char *suffix;
};

// The compared view shows the current and the past rows again, so it has no columns.
// clang-format off
constexpr TableView table_views[] = {
    //  view                   column suffix
    {ChartView::Current,    "act"},
    {ChartView::Past,       "ant"},
    {ChartView::Combined,   "comb"},
    {ChartView::Difference, "dif"},
};
// clang-format on
static_assert(sizeof table_views / sizeof table_views[0] == chart_view_count - 1);

// Column suffixes of the two passes of a ranking, as of the views that show them.
constexpr const char *pass_suffixes[pass_count] = {"act", "ant"};

// Column names of the hard and the soft line.
constexpr const char *line_columns[2] = {"dura", "suave"};

void put_answers(CsvRow &w, bool header) {
    for (int item = 0; item < demographic_count; item++)
        if (header)
            csv_text(w, answer_columns[item]);
        else
            csv_cp437_text(w, answer_sheet.demographic[item]);
}

// The column of a chart row in a view: "r3_act", "r5b_dif" or "dura_comb".
void put_row_name(CsvRow &w, ChartFamily family, int row, int type, const char *suffix) {
    char name[24];
    if (family == ChartFamily::RayLines)
        std::snprintf(name, sizeof name, "%s_%s", line_columns[row - 1], suffix);
    else if (family == ChartFamily::RayTypes)
        std::snprintf(name, sizeof name, "r%d%c_%s", row, type == 0 ? 'a' : 'b', suffix);
    else
        std::snprintf(name, sizeof name, "r%d_%s", row, suffix);
    csv_text(w, name);
}

void put_chart_percents(CsvRow &w, bool header) {
    RayScores scores = score_ratings(answer_sheet, statements);
    for (int f = 0; f < chart_family_count; f++) {
        ChartFamily family          = static_cast<ChartFamily>(f);
        const ChartFamilyRows &rows = chart_family_rows[f];
        // The rays and ray-types rows never read the field that the fold changes.
        if (family == ChartFamily::RayLines) add_line_tallies(scores);
        for (const TableView &view : table_views)
            for (int row = 1; row <= rows.rows; row++)
                for (int type = 0; type < rows.types; type++) {
                    if (header) {
                        put_row_name(w, family, row, type, view.suffix);
                        continue;
                    }
                    ChartValue v =
                        chart_row_value(scores, family, view.view, CURRENT_PASS, row, type);
                    csv_decimal(w, chart_percent(v.value, v.divisor), 2);
                }
    }
}

// The column of a ranking place in a pass: "asp3_act", "rasgo5_ant".
void put_pick_name(CsvRow &w, const char *ranking, int place, int pass) {
    char name[24];
    std::snprintf(name, sizeof name, "%s%d_%s", ranking, place, pass_suffixes[pass]);
    csv_text(w, name);
}

void put_picks(CsvRow &w, bool header) {
    for (int k = 1; k <= aspiration_places + 1; k++)
        for (int pass = 0; pass < pass_count; pass++) {
            if (header) {
                put_pick_name(w, "asp", k, pass);
                continue;
            }
            int pick = k <= aspiration_places
                           ? pass_answer(answer_sheet.aspiration_picks[k - 1], pass)
                           : implied_last_aspiration(answer_sheet, pass);
            csv_integer(w, pick < 1 ? 0 : pick);
        }
    for (int k = 1; k <= trait_places; k++)
        for (int pass = 0; pass < pass_count; pass++) {
            if (header)
                put_pick_name(w, "rasgo", k, pass);
            else
                csv_integer(w, pass_answer(answer_sheet.trait_picks[k - 1], pass));
        }
}

// One line of the table: the header's names, or the values of the sheet.
void write_line_of_table(std::FILE *out, CsvForm form, bool header, const char *file_name,
                         bool complete) {
    CsvRow w;
    csv_begin_row(w, out, form);
    csv_text(w, header ? "archivo" : file_name);
    put_answers(w, header);
    if (header)
        csv_text(w, "completo");
    else
        csv_integer(w, complete ? 1 : 0);
    put_chart_percents(w, header);
    put_picks(w, header);
    csv_end_row(w);
}

} // namespace

void write_table_header(std::FILE *out, CsvForm form) {
    write_line_of_table(out, form, true, nullptr, false);
}

void write_table_row(std::FILE *out, CsvForm form, const char *file_name, bool complete) {
    write_line_of_table(out, form, false, file_name, complete);
}
