// The ray charts: for each family a heading and a preface, then five views of titled
// rows, each row a label, its percentage and a bar in the colour of its ray. One call
// sequence gives both reports: the writer knows how a bar looks in each form.
#include "report/charts.h"

#include "model/chart_texts.h"
#include "model/report_texts.h"
#include "model/state.h"
#include "output/writer.h"
#include "text/cp437.h"

#include <cstdio>

namespace {

// One row of a chart: the pass whose answers it shows and the suffix of its label.
struct RowPass {
    int pass;
    const char *suffix;
};

// clang-format off
constexpr RowPass single_row[1]    = {{CURRENT_PASS, ""}};
constexpr RowPass compared_rows[] = {
    {PAST_PASS,    " anteriormente"},
    {CURRENT_PASS, " actualmente  "}, // as wide as the past row, so the colons line up
};
// clang-format on
static_assert(sizeof compared_rows / sizeof compared_rows[0] == pass_count);

struct ViewLayout {
    const char *title;
    const RowPass *row_passes;
    int row_pass_count;
    int first_paragraph; // in `rays_view_paragraphs`; only the rays family has them
    int paragraph_count;
};

// ORDER ChartView, as `view_weights` (report/scoring.cpp) and `table_views`
// (receiver/table.cpp); the views' paragraphs follow one another in
// `rays_view_paragraphs` (model/chart_texts.cpp) in this order.
// clang-format off
constexpr ViewLayout chart_views[] = {
    //  title                                            rows per chart row  paragraphs
    {"ACTUALMENTE",                                    single_row,    1,   0, rays_current_paragraph_count},
    {"ANTERIORMENTE",                                  single_row,    1,   5, 1},
    {"ACTUALMENTE y ANTERIORMENTE combinados",         single_row,    1,   6, 1},
    {"ANTERIORMENTE frente a ACTUALMENTE comparado",   compared_rows, 2,   7, 1},
    {"Diferencia de ANTERIORMENTE a ACTUALMENTE",      single_row,    1,   8, 1},
};
// clang-format on
static_assert(sizeof chart_views / sizeof chart_views[0] == chart_view_count);

constexpr bool view_paragraphs_in_order() {
    int next = 0;
    for (const ViewLayout &view : chart_views) {
        if (view.first_paragraph != next) return false;
        next += view.paragraph_count;
    }
    return next == rays_view_paragraph_count;
}
static_assert(view_paragraphs_in_order(), "the views must take the paragraphs in their order");

void write_ray_types_preface(const Writer &out) {
    for (const char *paragraph : ray_types_paragraphs)
        write_paragraph(out, paragraph);
    write_wrapped(out, ray_types_list_intro);
    begin_list(out);
    for (const RayTypeItem &item : ray_type_items)
        write_list_item(out, item.colour, item.text);
    end_list(out);
}

void write_ray_lines_preface(const Writer &out) {
    char paragraph[2048]; // the paragraph and either sentence fill less than half of it
    std::snprintf(paragraph, sizeof paragraph, "%s %s", ray_lines_paragraph,
                  form_text(out, ray_lines_drawing[0], ray_lines_drawing[1]));
    write_paragraph(out, paragraph);
}

// The texts of a family; its rows and the fields they read are `chart_family_rows`.
struct FamilyLayout {
    ChartFamily family;
    const char *heading; // already in the report's character set
    const char *title_label;
    void (*write_preface)(const Writer &out);
    const char *type_letters[2];
};

// `ray_lines_heading` is a constant that needs no initialising code, so this table
// can read it at start-up.
// ORDER ChartFamily, as `chart_family_rows` (report/scoring.cpp).
// clang-format off
const FamilyLayout chart_families[] = {
    // family               heading             title label                preface                   letters
    {ChartFamily::Rays,     "RAYOS",            "Rayos",                   nullptr,                  {"", ""}},
    {ChartFamily::RayTypes, "TIPOS DE RAYO",    "Tipos de Rayo",           write_ray_types_preface,  {"A", "B"}},
    {ChartFamily::RayLines, ray_lines_heading,  "Líneas de Rayo"_cp437,    write_ray_lines_preface,  {"", ""}},
};
// clang-format on
static_assert(sizeof chart_families / sizeof chart_families[0] == chart_family_count);

// Names of the lines in row order; "Dura " is padded to the width of "Suave".
// ORDER hard_line_slot, soft_line_slot, as `line_columns` (receiver/table.cpp).
constexpr const char *line_names[] = {"Dura ", "Suave"};
static_assert(sizeof line_names / sizeof line_names[0] == ray_line_count);

// The label of a row: "Rayo 3", "Rayo 3B" or "Dura  Líneas de Rayo".
void format_label(char *label, int size, const FamilyLayout &family, int row, int type) {
    if (family.family == ChartFamily::RayLines)
        std::snprintf(label, size, CP437_FORMAT("%s Líneas de Rayo", line_names[row - 1]));
    else
        std::snprintf(label, size, "Rayo %d%s", row, family.type_letters[type]);
}

void write_view_title(const Writer &out, const char *family_label, const char *view_title) {
    begin_bold(out);
    write_text(out, " ");
    write_text(out, family_label);
    write_text(out, " ");
    write_text(out, view_title);
    write_text(out, ":");
    end_bold(out);
    end_line(out);
}

void write_view_rows(const Writer &out, const RayScores &scores, const FamilyLayout &family,
                     ChartView view) {
    const ViewLayout &layout    = chart_views[static_cast<int>(view)];
    const ChartFamilyRows &rows = chart_family_rows[static_cast<int>(family.family)];
    for (int row = 1; row <= rows.rows; row++) {
        for (int k = 0; k < layout.row_pass_count; k++) {
            const RowPass &row_pass = layout.row_passes[k];
            for (int type = 0; type < rows.types; type++) {
                ChartValue v =
                    chart_row_value(scores, family.family, view, row_pass.pass, row, type);
                char label[40];
                format_label(label, sizeof label, family, row, type);
                write_chart_row(out, row, label, row_pass.suffix, v.value, v.divisor,
                                chart_percent(v.value, v.divisor), view == ChartView::Difference);
            }
        }
    }
}

} // namespace

void write_chart_row(const Writer &out, int row, const char *label, const char *pass_suffix,
                     int value, int divisor, float percent, bool difference) {
    char field[64];
    begin_color(out, row);
    begin_fixed(out);
    write_text(out, label);
    std::snprintf(field, sizeof field, "%s:", pass_suffix);
    write_text(out, field);
    if (program_state.info_mode) {
        std::snprintf(field, sizeof field, "%4d/%2d =", value, divisor);
        write_text(out, field);
    }
    std::snprintf(field, sizeof field, "%6.2f%%: ", static_cast<double>(percent));
    write_text(out, field);
    end_fixed(out);
    if (difference)
        write_difference_bar(out, row, bar_cells(out, percent));
    else
        write_bar(out, row, bar_cells(out, percent));
    end_color(out);
    end_line(out);
}

void write_ray_charts(const Writer &out, RayScores &scores) {
    for (const FamilyLayout &family : chart_families) {
        write_heading(out, family.heading);
        if (family.write_preface) family.write_preface(out);
        for (int v = 0; v < chart_view_count; v++) {
            ChartView view           = static_cast<ChartView>(v);
            const ViewLayout &layout = chart_views[v];
            write_view_title(out, family.title_label, layout.title);
            if (family.family == ChartFamily::Rays)
                for (int p = 0; p < layout.paragraph_count; p++)
                    write_paragraph(out, rays_view_paragraphs[layout.first_paragraph + p]);
            if (family.family == ChartFamily::RayLines && view == ChartView::Current)
                add_line_tallies(scores);
            write_view_rows(out, scores, family, view);
            end_line(out);
        }
    }
}
