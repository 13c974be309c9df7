// The table: the header, each sheet's row and the codebook come from one walk over the
// columns, so that names, values and descriptions can never fall out of step, whether
// they go out as CSV or as a workbook's typed cells. The chart figures are the report's
// own: the same tallies, the same row values and the same float percentages.
#include "receiver/table.h"

#include "model/bank.h"
#include "model/sheet.h"
#include "receiver/csv.h"
#include "receiver/line_fields.h"
#include "report/scoring.h"
#include "text/cp437.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// ORDER `demographic_items` (model/demographics.cpp): one column per question.
// clang-format off
constexpr const char *answer_columns[] = {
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
// ORDER ChartView, as `chart_views` (report/charts.cpp), without the compared view.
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

// Column names of the hard and the soft line, and their descriptions.
// ORDER hard_line_slot, soft_line_slot, as `line_names` (report/charts.cpp).
constexpr const char *line_columns[] = {"dura", "suave"};
constexpr const char *line_names[]   = {"la línea dura (rayos 1, 3, 5 y 7)"_cp437,
                                        "la línea suave (rayos 2, 4 y 6)"_cp437};
static_assert(sizeof line_columns / sizeof line_columns[0] == ray_line_count);
static_assert(sizeof line_names / sizeof line_names[0] == ray_line_count);

enum class TableLine { Header, Row, Codebook };

// One line of the table on its way out, or the whole codebook.
struct TableWriter {
    TableLine line;
    LineFields fields;
    const SheetOrigin *origin;
    bool complete;
};

// What the codebook says of a column besides its name.
struct ColumnInfo {
    const char *description; // code page 437
    int statement;           // 1..141 for a rating column, else 0
    int ray;                 // 0 when the column is of no one ray
    char type;               // 'A', 'B', or 0
    bool text;               // the column holds texts
};

// Whether the column's name and description are wanted: only a sheet's row needs none.
bool naming(const TableWriter &t) { return t.line != TableLine::Row; }

void put_flag(TableWriter &t, bool applies, bool value) {
    if (applies)
        field_integer(t.fields, value ? 1 : 0);
    else
        field_empty(t.fields);
}

// A statement's text without its italic tags.
void put_statement_text(TableWriter &t, const char *text) {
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
    field_cp437_text(t.fields, plain);
}

// The spreadsheet's form of the CSV keeps a text from being read as a formula.
const char *const excel_text_note =
    " (en esta forma para hojas de cálculo, un texto que empieza con =, +, -, @, un "
    "tabulador o un retorno de carro lleva delante un apóstrofo: ')"_cp437;

void write_codebook_row(TableWriter &t, const char *name, const ColumnInfo &info) {
    begin_fields(t.fields);
    field_text(t.fields, name);
    char description[400];
    bool noted = info.text && !t.fields.cells && t.fields.form == CsvForm::Excel;
    std::snprintf(description, sizeof description, "%s%s", info.description,
                  noted ? excel_text_note : "");
    field_cp437_text(t.fields, description);
    const Statement *s = info.statement ? &statements[info.statement - 1] : nullptr;
    if (s)
        field_integer(t.fields, info.statement);
    else
        field_empty(t.fields);
    if (info.ray)
        field_integer(t.fields, info.ray);
    else
        field_empty(t.fields);
    char type[2] = {info.type, '\0'};
    field_text(t.fields, type);
    put_flag(t, s, s && (s->flags & GENERAL));
    put_flag(t, s, s && s->reversed);
    put_flag(t, s, s && s->skipped);
    if (s)
        put_statement_text(t, s->text);
    else
        field_empty(t.fields);
    end_fields(t.fields);
}

// Starts the column `name`: its name in the header, its row in the codebook. Returns
// true when the sheet's value is wanted next.
bool column(TableWriter &t, const char *name, const ColumnInfo &info) {
    switch (t.line) {
    case TableLine::Header: field_text(t.fields, name); return false;
    case TableLine::Codebook: write_codebook_row(t, name, info); return false;
    case TableLine::Row: return true;
    }
    return false;
}

// A column of figures that has only a description.
bool column(TableWriter &t, const char *name, const char *description) {
    return column(t, name, ColumnInfo{description, 0, 0, 0, false});
}

// A column of texts.
bool text_column(TableWriter &t, const char *name, const char *description) {
    return column(t, name, ColumnInfo{description, 0, 0, 0, true});
}

void put_answers(TableWriter &t) {
    for (int item = 0; item < demographic_count; item++) {
        char description[160] = "";
        if (naming(t))
            std::snprintf(description, sizeof description,
                          CP437_FORMAT("Respuesta a la pregunta inicial %d: %s", item + 1,
                                       demographic_items[item].label));
        if (!text_column(t, answer_columns[item], description)) continue;
        bool shortened = t.origin->shortened_answers & (1u << item);
        field_cp437_text(t.fields, answer_sheet.demographic[item], shortened ? "…" : "");
    }
}

// The name and description of a chart row in a view: "r3_act", "r5b_dif", "dura_comb".
ColumnInfo chart_column(char (&name)[24], char (&description)[160], ChartFamily family, int row,
                        int type, const TableView &view) {
    ColumnInfo info = {description, 0, 0, 0, false};
    if (family == ChartFamily::RayLines) {
        std::snprintf(name, sizeof name, "%s_%s", line_columns[row - 1], view.suffix);
        std::snprintf(description, sizeof description,
                      CP437_FORMAT("Porcentaje de %s, %s", line_names[row - 1], view.description));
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
                    ColumnInfo info = {description, 0, 0, 0, false};
                    if (naming(t)) info = chart_column(name, description, family, row, type, view);
                    if (!column(t, name, info)) continue;
                    ChartValue v =
                        chart_row_value(scores, family, view.view, CURRENT_PASS, row, type);
                    field_decimal(t.fields, chart_percent(v.value, v.divisor), 2);
                }
    }
}

// The column of a ranking place in a pass: "asp3_act", "rasgo5_ant".
bool pick_column(TableWriter &t, const char *ranking, int place, int pass,
                 const char *description_format) {
    char name[24] = "", description[160] = "";
    if (naming(t)) {
        std::snprintf(name, sizeof name, "%s%d_%s", ranking, place, pass_names[pass].suffix);
        std::snprintf(description, sizeof description, description_format, place,
                      pass_names[pass].word);
    }
    return column(t, name, description);
}

void put_picks(TableWriter &t) {
    for (int k = 1; k <= aspiration_places + 1; k++)
        for (int pass = 0; pass < pass_count; pass++) {
            const char *format =
                k <= aspiration_places
                    ? CP437_FORMAT_TAKING("Aspiración elegida en el lugar %d, %s (1 a 14)", 0, "")
                    : CP437_FORMAT_TAKING("Aspiración que dejan las 13 elegidas (lugar %d), %s (0 "
                                          "si no queda una)",
                                          0, "");
            if (!pick_column(t, "asp", k, pass, format)) continue;
            int pick = k <= aspiration_places
                           ? pass_answer(answer_sheet.aspiration_picks[k - 1], pass)
                           : implied_last_aspiration(answer_sheet, pass);
            field_integer(t.fields, pick < 1 ? 0 : pick);
        }
    for (int k = 1; k <= trait_places; k++)
        for (int pass = 0; pass < pass_count; pass++)
            if (pick_column(t, "rasgo", k, pass, "Rasgo elegido en el lugar %d, %s (1 a 28)"))
                field_integer(t.fields, pass_answer(answer_sheet.trait_picks[k - 1], pass));
}

// A statement's type in capitals, as the chart columns name theirs: 'A', 'B', or none.
char type_letter(const Statement &s) {
    char letter = statement_type_letter(s)[0];
    return letter ? static_cast<char>(letter - 'a' + 'A') : '\0';
}

// Each statement's ratings as given, the item-level data of the scales.
void put_ratings(TableWriter &t) {
    for (int i = 0; i < statement_count; i++)
        for (int pass = 0; pass < pass_count; pass++) {
            char name[24] = "", description[200] = "";
            const Statement &s = statements[i];
            ColumnInfo info    = {description, i + 1, s.ray, type_letter(s), false};
            if (naming(t)) {
                std::snprintf(name, sizeof name, "af%d_%s", i + 1, pass_names[pass].suffix);
                std::snprintf(
                    description, sizeof description,
                    CP437_FORMAT(
                        "Calificación de la afirmación %d, %s (1 Definitivamente Verdadero "
                        "a 7 Definitivamente Falso, sin invertir; vacía sin respuesta)",
                        i + 1, pass_names[pass].word));
            }
            if (!column(t, name, info)) continue;
            int rating = pass_answer(answer_sheet.ratings[i], pass);
            if (rating > 0)
                field_integer(t.fields, rating);
            else
                field_empty(t.fields);
        }
}

void put_origin(TableWriter &t) {
    const SheetOrigin *o = t.origin;
    if (text_column(t, "remitente",
                    "Dirección del remitente del mensaje (vacía si el archivo no es "
                    "un mensaje)"_cp437))
        field_lasting_text(t.fields, o->sender);
    if (text_column(t, "fecha_envio",
                    "Fecha de envío del mensaje, ISO 8601 con su diferencia "
                    "horaria"_cp437))
        field_lasting_text(t.fields, o->date);
    if (text_column(t, "id_mensaje", "Identificador del mensaje (Message-ID), sin < >"))
        field_lasting_text(t.fields, o->message_id);
    if (column(t, "mensaje", "Lugar del mensaje en su buzón (mbox o Maildir), desde 1"_cp437)) {
        if (o->place > 0)
            field_integer(t.fields, o->place);
        else
            field_empty(t.fields);
    }
    if (column(t, "respuestas_exactas",
               "1 si cada respuesta se distinguió con certeza; 0 si "
               "las líneas que partió el correo dejan dudas"_cp437))
        field_integer(t.fields, o->exact ? 1 : 0);
    if (text_column(t, "duplicado_de",
                    "Vacía en la primera copia de una hoja; en una copia posterior (el mismo "
                    "Message-ID, o las mismas respuestas, calificaciones y elecciones), el "
                    "archivo de la primera, con #N para un mensaje de un buzón"_cp437))
        field_lasting_text(t.fields, o->duplicate_of);
    if (column(t, "respuestas_recortadas",
               "Cuántas de las 27 respuestas llegaron recortadas para el correo electrónico; "
               "cada una termina en los puntos suspensivos U+2026"_cp437))
        field_integer(t.fields, std::popcount(o->shortened_answers));
}

// One walk over the columns: the header's names, the values of the sheet, or the
// codebook's rows.
void write_columns(TableWriter &t) {
    if (t.line != TableLine::Codebook) begin_fields(t.fields);
    if (text_column(t, "archivo",
                    "Archivo leído, tal como se indicó en la orden; para otra hoja del mismo "
                    "mensaje, ARCHIVO#N:K (la K-ésima del N-ésimo mensaje), y para otro cuerpo "
                    "del mismo archivo de texto, ARCHIVO#K"_cp437)) {
        char source[4200];
        format_sheet_source(*t.origin, source, sizeof source);
        field_text(t.fields, source);
    }
    put_answers(t);
    if (column(t, "completo", "1 si todas las preguntas tienen respuesta; 0 si falta alguna"))
        field_integer(t.fields, t.complete ? 1 : 0);
    put_chart_percents(t);
    put_picks(t);
    put_ratings(t);
    put_origin(t);
    if (t.line != TableLine::Codebook) end_fields(t.fields);
}

void write_codebook_lines(TableWriter &t) {
    begin_fields(t.fields);
    for (const char *field : {"columna", "descripcion", "afirmacion", "rayo", "tipo", "general",
                              "invertida", "omitida", "texto"})
        field_text(t.fields, field);
    end_fields(t.fields);
    write_columns(t);
}

// The lines of `kind` as a workbook's cells in `rows`.
void write_cells(SheetRows &rows, TableLine kind, const SheetOrigin *origin, bool complete) {
    CellLine line; // filled line by line
    line.sheet    = &rows;
    TableWriter t = {
        kind, {nullptr, CsvForm::Standard, &line, {}},
         origin, complete
    };
    if (kind == TableLine::Codebook)
        write_codebook_lines(t);
    else
        write_columns(t);
}

} // namespace

void write_table_header(std::FILE *out, CsvForm form) {
    TableWriter t = {
        TableLine::Header, {out, form, nullptr, {}},
         nullptr, false
    };
    write_columns(t);
}

void write_table_row(std::FILE *out, CsvForm form, const SheetOrigin &origin, bool complete) {
    TableWriter t = {
        TableLine::Row, {out, form, nullptr, {}},
         &origin, complete
    };
    write_columns(t);
}

void write_codebook(std::FILE *out, CsvForm form) {
    TableWriter t = {
        TableLine::Codebook, {out, form, nullptr, {}},
         nullptr, false
    };
    write_codebook_lines(t);
}

void put_table_header(SheetRows &rows) { write_cells(rows, TableLine::Header, nullptr, false); }

void put_table_row(SheetRows &rows, const SheetOrigin &origin, bool complete) {
    write_cells(rows, TableLine::Row, &origin, complete);
}

void put_codebook(SheetRows &rows) { write_cells(rows, TableLine::Codebook, nullptr, false); }
