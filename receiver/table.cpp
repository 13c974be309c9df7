// The CSV table: the header, each sheet's row and the codebook come from one walk over
// the columns, so that names, values and descriptions can never fall out of step. The
// chart figures are the report's own: the same tallies, the same row values and the
// same float percentages.
#include "receiver/table.h"

#include "model/bank.h"
#include "model/sheet.h"
#include "output/cp437.h"
#include "receiver/csv.h"
#include "report/scoring.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <initializer_list>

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
    const char *description; // of a figure in this view
};

// The compared view shows the current and the past rows again, so it has no columns.
// clang-format off
constexpr TableView table_views[] = {
    //  view                   suffix  description
    {ChartView::Current,    "act",  "actualmente"},
    {ChartView::Past,       "ant",  "anteriormente"},
    {ChartView::Combined,   "comb", "actualmente y anteriormente combinados"},
    {ChartView::Difference, "dif",  "diferencia de anteriormente a actualmente"},
};
// clang-format on
static_assert(sizeof table_views / sizeof table_views[0] == chart_view_count - 1);

// Column suffixes of the two passes, as of the views that show them, and their words.
constexpr const char *pass_suffixes[pass_count] = {"act", "ant"};
constexpr const char *pass_words[pass_count]    = {"actualmente", "anteriormente"};

// Column names of the hard and the soft line, and their descriptions.
constexpr const char *line_columns[2] = {"dura", "suave"};
constexpr const char *line_names[2]   = {"la línea dura (rayos 1, 3, 5 y 7)"_cp437,
                                         "la línea suave (rayos 2, 4 y 6)"_cp437};

enum class TableLine { Header, Row, Codebook };

// One line of the table on its way out, or the whole codebook.
struct TableWriter {
    TableLine line;
    std::FILE *out;
    CsvForm form;
    CsvRow row; // the header or the sheet's row
    const SheetOrigin *origin;
    bool complete;
};

// What the codebook says of a column besides its name.
struct ColumnInfo {
    const char *description; // code page 437
    int statement;           // 1..141 for a rating column, else 0
    int ray;                 // 0 when the column is of no one ray
    char type;               // 'A', 'B', or 0
};

// Whether the column's name and description are wanted: only a sheet's row needs none.
bool naming(const TableWriter &t) { return t.line != TableLine::Row; }

void put_flag(CsvRow &row, bool applies, bool value) {
    if (applies)
        csv_integer(row, value ? 1 : 0);
    else
        csv_empty(row);
}

// A statement's text without its italic tags.
void put_statement_text(CsvRow &row, const char *text) {
    char plain[512];
    std::size_t length = 0;
    for (const char *p = text; *p && length + 1 < sizeof plain; p++) {
        if (std::strncmp(p, "<i>", 3) == 0 || std::strncmp(p, "</i>", 4) == 0) {
            p = std::strchr(p, '>');
            continue;
        }
        plain[length++] = *p;
    }
    plain[length] = '\0';
    csv_cp437_text(row, plain);
}

void write_codebook_row(TableWriter &t, const char *name, const ColumnInfo &info) {
    CsvRow row;
    csv_begin_row(row, t.out, t.form);
    csv_text(row, name);
    csv_cp437_text(row, info.description);
    const Statement *s = info.statement ? &statements[info.statement - 1] : nullptr;
    if (s)
        csv_integer(row, info.statement);
    else
        csv_empty(row);
    if (info.ray)
        csv_integer(row, info.ray);
    else
        csv_empty(row);
    char type[2] = {info.type, '\0'};
    csv_text(row, type);
    put_flag(row, s, s && (s->flags & GENERAL));
    put_flag(row, s, s && s->reversed);
    put_flag(row, s, s && s->skipped);
    if (s)
        put_statement_text(row, s->text);
    else
        csv_empty(row);
    csv_end_row(row);
}

// Starts the column `name`: its name in the header, its row in the codebook. Returns
// true when the sheet's value is wanted next.
bool column(TableWriter &t, const char *name, const ColumnInfo &info) {
    switch (t.line) {
    case TableLine::Header: csv_text(t.row, name); return false;
    case TableLine::Codebook: write_codebook_row(t, name, info); return false;
    case TableLine::Row: return true;
    }
    return false;
}

// A column that has only a description.
bool column(TableWriter &t, const char *name, const char *description) {
    return column(t, name, ColumnInfo{description, 0, 0, 0});
}

void put_answers(TableWriter &t) {
    for (int item = 0; item < demographic_count; item++) {
        char description[160] = "";
        if (naming(t))
            std::snprintf(description, sizeof description,
                          "Respuesta a la pregunta inicial %d: %s"_cp437, item + 1,
                          demographic_items[item].label);
        if (!column(t, answer_columns[item], description)) continue;
        bool cut = t.origin->cut_answers & (1u << item);
        csv_cp437_text_ending(t.row, answer_sheet.demographic[item], cut ? "…" : "");
    }
}

// The name and description of a chart row in a view: "r3_act", "r5b_dif", "dura_comb".
ColumnInfo chart_column(char (&name)[24], char (&description)[160], ChartFamily family, int row,
                        int type, const TableView &view) {
    ColumnInfo info = {description, 0, 0, 0};
    if (family == ChartFamily::RayLines) {
        std::snprintf(name, sizeof name, "%s_%s", line_columns[row - 1], view.suffix);
        std::snprintf(description, sizeof description, "Porcentaje de %s, %s"_cp437,
                      line_names[row - 1], view.description);
        return info;
    }
    info.ray = row;
    if (family == ChartFamily::RayTypes) {
        info.type = type == 0 ? 'A' : 'B';
        std::snprintf(name, sizeof name, "r%d%c_%s", row, type == 0 ? 'a' : 'b', view.suffix);
        std::snprintf(description, sizeof description, "Porcentaje del tipo %c del rayo %d, %s",
                      info.type, row, view.description);
    } else {
        std::snprintf(name, sizeof name, "r%d_%s", row, view.suffix);
        std::snprintf(description, sizeof description, "Porcentaje del rayo %d, %s", row,
                      view.description);
    }
    return info;
}

void put_chart_percents(TableWriter &t) {
    RayScores scores = score_ratings(answer_sheet, statements);
    for (int f = 0; f < chart_family_count; f++) {
        ChartFamily family          = static_cast<ChartFamily>(f);
        const ChartFamilyRows &rows = chart_family_rows[f];
        // The rays and ray-types rows never read the field that the fold changes.
        if (family == ChartFamily::RayLines) add_line_tallies(scores);
        for (const TableView &view : table_views)
            for (int row = 1; row <= rows.rows; row++)
                for (int type = 0; type < rows.types; type++) {
                    char name[24] = "", description[160] = "";
                    ColumnInfo info = {description, 0, 0, 0};
                    if (naming(t)) info = chart_column(name, description, family, row, type, view);
                    if (!column(t, name, info)) continue;
                    ChartValue v =
                        chart_row_value(scores, family, view.view, CURRENT_PASS, row, type);
                    csv_decimal(t.row, chart_percent(v.value, v.divisor), 2);
                }
    }
}

// The column of a ranking place in a pass: "asp3_act", "rasgo5_ant".
bool pick_column(TableWriter &t, const char *ranking, int place, int pass,
                 const char *description_format) {
    char name[24] = "", description[160] = "";
    if (naming(t)) {
        std::snprintf(name, sizeof name, "%s%d_%s", ranking, place, pass_suffixes[pass]);
        std::snprintf(description, sizeof description, description_format, place, pass_words[pass]);
    }
    return column(t, name, description);
}

void put_picks(TableWriter &t) {
    for (int k = 1; k <= aspiration_places + 1; k++)
        for (int pass = 0; pass < pass_count; pass++) {
            const char *format = k <= aspiration_places
                                     ? "Aspiración elegida en el lugar %d, %s (1 a 14)"_cp437
                                     : "Aspiración que dejan las 13 elegidas (lugar %d), %s (0 "
                                       "si no queda una)"_cp437;
            if (!pick_column(t, "asp", k, pass, format)) continue;
            int pick = k <= aspiration_places
                           ? pass_answer(answer_sheet.aspiration_picks[k - 1], pass)
                           : implied_last_aspiration(answer_sheet, pass);
            csv_integer(t.row, pick < 1 ? 0 : pick);
        }
    for (int k = 1; k <= trait_places; k++)
        for (int pass = 0; pass < pass_count; pass++)
            if (pick_column(t, "rasgo", k, pass, "Rasgo elegido en el lugar %d, %s (1 a 28)"))
                csv_integer(t.row, pass_answer(answer_sheet.trait_picks[k - 1], pass));
}

// A statement's type: 'A', 'B', or none.
char type_letter(const Statement &s) {
    if (s.flags & TYPE_A) return 'A';
    return s.flags & TYPE_B ? 'B' : '\0';
}

// Each statement's ratings as given, the item-level data of the scales.
void put_ratings(TableWriter &t) {
    for (int i = 0; i < statement_count; i++)
        for (int pass = 0; pass < pass_count; pass++) {
            char name[24] = "", description[200] = "";
            const Statement &s = statements[i];
            ColumnInfo info    = {description, i + 1, s.ray, type_letter(s)};
            if (naming(t)) {
                std::snprintf(name, sizeof name, "af%d_%s", i + 1, pass_suffixes[pass]);
                std::snprintf(description, sizeof description,
                              "Calificación de la afirmación %d, %s (1 Definitivamente Verdadero "
                              "a 7 Definitivamente Falso, sin invertir; vacía sin respuesta)"_cp437,
                              i + 1, pass_words[pass]);
            }
            if (!column(t, name, info)) continue;
            int rating = pass_answer(answer_sheet.ratings[i], pass);
            if (rating > 0)
                csv_integer(t.row, rating);
            else
                csv_empty(t.row);
        }
}

void put_origin(TableWriter &t) {
    const SheetOrigin *o = t.origin;
    if (column(t, "remitente",
               "Dirección del remitente del mensaje (vacía si el archivo no es "
               "un mensaje)"_cp437))
        csv_text(t.row, o->sender);
    if (column(t, "fecha_envio",
               "Fecha de envío del mensaje, ISO 8601 con su diferencia "
               "horaria"_cp437))
        csv_text(t.row, o->date);
    if (column(t, "id_mensaje", "Identificador del mensaje (Message-ID), sin < >"))
        csv_text(t.row, o->message_id);
    if (column(t, "mensaje", "Lugar del mensaje en su buzón (mbox o Maildir), desde 1"_cp437)) {
        if (o->place > 0)
            csv_integer(t.row, o->place);
        else
            csv_empty(t.row);
    }
    if (column(t, "respuestas_exactas",
               "1 si cada respuesta se distinguió con certeza; 0 si "
               "las líneas que partió el correo dejan dudas"_cp437))
        csv_integer(t.row, o->exact ? 1 : 0);
    if (column(t, "respuestas_recortadas",
               "Cuántas de las 27 respuestas llegaron recortadas para el correo electrónico; "
               "cada una termina en los puntos suspensivos U+2026"_cp437))
        csv_integer(t.row, std::popcount(o->cut_answers));
}

// One walk over the columns: the header's names, the values of the sheet, or the
// codebook's rows.
void write_columns(TableWriter &t) {
    if (t.line != TableLine::Codebook) csv_begin_row(t.row, t.out, t.form);
    if (column(t, "archivo", "Archivo leído, tal como se indicó en la orden"_cp437))
        csv_text(t.row, t.origin->file);
    put_answers(t);
    if (column(t, "completo", "1 si todas las preguntas tienen respuesta; 0 si falta alguna"))
        csv_integer(t.row, t.complete ? 1 : 0);
    put_chart_percents(t);
    put_picks(t);
    put_ratings(t);
    put_origin(t);
    if (t.line != TableLine::Codebook) csv_end_row(t.row);
}

} // namespace

void write_table_header(std::FILE *out, CsvForm form) {
    TableWriter t = {TableLine::Header, out, form, {}, nullptr, false};
    write_columns(t);
}

void write_table_row(std::FILE *out, CsvForm form, const SheetOrigin &origin, bool complete) {
    TableWriter t = {TableLine::Row, out, form, {}, &origin, complete};
    write_columns(t);
}

void write_codebook(std::FILE *out, CsvForm form) {
    CsvRow row;
    csv_begin_row(row, out, form);
    for (const char *field : {"columna", "descripcion", "afirmacion", "rayo", "tipo", "general",
                              "invertida", "omitida", "texto"})
        csv_text(row, field);
    csv_end_row(row);
    TableWriter t = {TableLine::Codebook, out, form, {}, nullptr, false};
    write_columns(t);
}
