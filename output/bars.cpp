// Chart bars: how many cells a percentage takes and how a bar is drawn, in letters
// for the text report and in coloured cells for the HTML report. The geometry lives
// here, beside the rest of the writer, so that the charts make one call sequence.
#include "output/writer.h"

#include <iterator>

namespace {

// How bars are drawn in each form of the report. Text: letters, one per two whole
// percent, with the difference chart centred 25 columns after the percentage and a
// "|" marking the centre. HTML: coloured cells, one per whole percent, centred 50
// cells out without a marker, and ray 6 fading from its own colour to blue. The shares
// of the answer patterns are drawn the same way, in plus signs or in cells.
struct BarForm {
    int percent_per_cell;
    int centre;
    char odd_cell;   // rays 1, 3, 5, 7 and the hard line
    char even_cell;  // rays 2, 4, 6 and the soft line
    char share_cell; // the answer patterns
    bool marker;
    bool gradient;
};

// clang-format off
// ORDER: the values of OutputForm.
constexpr BarForm bar_forms[] = {
    //           per cell  centre  odd  even  share  marker  gradient
    /* text */ {2,        25,     'x', 'o', '+',   true,   false},
    /* HTML */ {1,        50,     ' ', ' ', ' ',   false,  true},
    /* page */ {1,        50,     ' ', ' ', ' ',   false,  true},
};
// clang-format on
static_assert(std::size(bar_forms) == output_form_count);

const BarForm &bar_form(const Writer &out) { return bar_forms[static_cast<int>(out.form)]; }

constexpr int gradient_row  = 6;
constexpr int gradient_from = 0xDF3EFF; // #ff3edf, ray 6's own colour
constexpr int gradient_to   = 0xFF3A00; // #003aff
constexpr int centre_colour = 8;        // "White": the indent stays invisible
constexpr int marker_colour = 0;        // "Black"

void write_marker(const Writer &out) {
    begin_bar_color(out, marker_colour);
    write_text(out, "|");
    end_bar_color(out);
}

// Each cell of ray 6's bar has its own colour on the way from violet to blue.
void write_gradient(const Writer &out, int cells) {
    for (int m = 0; m < cells; m++) {
        begin_bar_color(out, blend_color(gradient_from, gradient_to, m, cells - 1));
        write_repeat(out, ' ', 1);
        end_bar_color(out);
    }
}

} // namespace

int bar_cells(const Writer &out, float percent) {
    // Whole percent first, then cells: in text 1.99 draws nothing and 3.99 one letter.
    return static_cast<int>(percent) / bar_form(out).percent_per_cell;
}

void write_bar(const Writer &out, int row, int cells) {
    const BarForm &form = bar_form(out);
    if (cells < 0) cells = -cells;
    if (form.gradient && row == gradient_row) {
        write_gradient(out, cells);
        return;
    }
    begin_bar_color(out, row);
    write_repeat(out, row % 2 != 0 ? form.odd_cell : form.even_cell, cells);
    end_bar_color(out);
}

void write_difference_bar(const Writer &out, int row, int cells) {
    const BarForm &form = bar_form(out);
    // A decrease starts that many cells before the centre so that it ends at it; one
    // longer than the indent starts at the left edge and reaches past the centre.
    int indent = cells < 0 ? form.centre + cells : form.centre;
    begin_color(out, centre_colour);
    write_repeat(out, ' ', indent);
    end_color(out);
    if (cells >= 0 && form.marker) write_marker(out);
    write_bar(out, row, cells);
    if (cells < 0 && form.marker) write_marker(out);
}

void write_share_bar(const Writer &out, int colour, int count, int total) {
    // Counted in integers, so that the whole total is exactly 100 percent.
    const BarForm &form = bar_form(out);
    int percent         = total > 0 ? count * 100 / total : 0;
    begin_color(out, colour);
    begin_background(out, colour);
    write_repeat(out, form.share_cell, percent / form.percent_per_cell);
    end_background(out);
    end_color(out);
}
