// The CSV table: the header and each sheet's row come from one walk over the columns,
// so that names and values can never fall out of step. The chart figures are the
// report's own: the same tallies, the same row values and the same float percentages.
#include "report/table.h"

#include "model/bank.h"
#include "model/sheet.h"
#include "output/cp437.h"
#include "report/scoring.h"

#include <cstdio>
#include <cstring>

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

// A row on its way out: fields gather in a fixed buffer that goes to the stream
// whenever it fills, so that a row of any length needs no more room.
struct RowWriter {
    std::FILE *out;
    char bytes[4096];
    std::size_t used;
    bool first_field;
};

void flush_bytes(RowWriter &w) {
    std::fwrite(w.bytes, 1, w.used, w.out);
    w.used = 0;
}

void put_byte(RowWriter &w, char c) {
    if (w.used == sizeof w.bytes) flush_bytes(w);
    w.bytes[w.used++] = c;
}

void put_bytes(RowWriter &w, const char *bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; i++)
        put_byte(w, bytes[i]);
}

void start_field(RowWriter &w) {
    if (!w.first_field) put_byte(w, ',');
    w.first_field = false;
}

bool needs_quotes(const char *text) { return std::strpbrk(text, ",\"\r\n") != nullptr; }

// A text field: its bytes as they are (`cp437` false) or code page 437 turned into UTF-8;
// quoted when it must be, each double quote inside doubled.
void put_text(RowWriter &w, const char *text, bool cp437) {
    start_field(w);
    bool quoted = needs_quotes(text);
    if (quoted) put_byte(w, '"');
    for (const char *p = text; *p; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"') put_byte(w, '"');
        if (!cp437 || c < 0x80) {
            put_byte(w, static_cast<char>(c));
            continue;
        }
        char utf8[4];
        int length = cp437_to_utf8(c, utf8);
        put_bytes(w, utf8, static_cast<std::size_t>(length));
    }
    if (quoted) put_byte(w, '"');
}

// A field of plain ASCII, a name or a number, which never needs quotes.
void put_plain(RowWriter &w, const char *text) {
    start_field(w);
    put_bytes(w, text, std::strlen(text));
}

void put_number(RowWriter &w, int number) {
    char field[16];
    std::snprintf(field, sizeof field, "%d", number);
    put_plain(w, field);
}

// Two decimals, as the report prints them; the program keeps the C locale, so the
// decimal sign is always a point.
void put_percent(RowWriter &w, float percent) {
    char field[32];
    std::snprintf(field, sizeof field, "%.2f", static_cast<double>(percent));
    put_plain(w, field);
}

void put_answers(RowWriter &w, bool header) {
    for (int item = 0; item < demographic_count; item++)
        put_text(w, header ? answer_columns[item] : answer_sheet.demographic[item], !header);
}

// The column of a chart row in a view: "r3_act", "r5b_dif" or "dura_comb".
void put_row_name(RowWriter &w, ChartFamily family, int row, int type, const char *suffix) {
    char name[24];
    if (family == ChartFamily::RayLines)
        std::snprintf(name, sizeof name, "%s_%s", line_columns[row - 1], suffix);
    else if (family == ChartFamily::RayTypes)
        std::snprintf(name, sizeof name, "r%d%c_%s", row, type == 0 ? 'a' : 'b', suffix);
    else
        std::snprintf(name, sizeof name, "r%d_%s", row, suffix);
    put_plain(w, name);
}

void put_chart_percents(RowWriter &w, bool header) {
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
                    put_percent(w, chart_percent(v.value, v.divisor));
                }
    }
}

// The column of a ranking place in a pass: "asp3_act", "rasgo5_ant".
void put_pick_name(RowWriter &w, const char *ranking, int place, int pass) {
    char name[24];
    std::snprintf(name, sizeof name, "%s%d_%s", ranking, place, pass_suffixes[pass]);
    put_plain(w, name);
}

void put_picks(RowWriter &w, bool header) {
    for (int k = 1; k <= aspiration_places + 1; k++)
        for (int pass = 0; pass < pass_count; pass++) {
            if (header) {
                put_pick_name(w, "asp", k, pass);
                continue;
            }
            int pick = k <= aspiration_places
                           ? pass_answer(answer_sheet.aspiration_picks[k - 1], pass)
                           : implied_last_aspiration(answer_sheet, pass);
            put_number(w, pick < 1 ? 0 : pick);
        }
    for (int k = 1; k <= trait_places; k++)
        for (int pass = 0; pass < pass_count; pass++) {
            if (header)
                put_pick_name(w, "rasgo", k, pass);
            else
                put_number(w, pass_answer(answer_sheet.trait_picks[k - 1], pass));
        }
}

// One line of the table: the header's names, or the values of the sheet.
void write_line_of_table(std::FILE *out, bool header, const char *file_name, bool complete) {
    RowWriter w = {out, {}, 0, true};
    put_text(w, header ? "archivo" : file_name, false);
    put_answers(w, header);
    if (header)
        put_plain(w, "completo");
    else
        put_number(w, complete ? 1 : 0);
    put_chart_percents(w, header);
    put_picks(w, header);
    put_bytes(w, "\r\n", 2);
    flush_bytes(w);
}

} // namespace

void write_table_header(std::FILE *out) { write_line_of_table(out, true, nullptr, false); }

void write_table_row(std::FILE *out, const char *file_name, bool complete) {
    write_line_of_table(out, false, file_name, complete);
}
