// Chart bars: how many cells a percentage takes and how a bar is drawn, in letters
// for the text report and in coloured cells for the HTML report. The geometry lives
// here, beside the rest of the writer, so that the charts make one call sequence.
#include "model/state.h"
#include "output/writer.h"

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
constexpr BarForm bar_forms[2] = {
    //           per cell  centre  odd  even  share  marker  gradient
    /* text */ {2,        25,     'x', 'o', '+',   true,   false},
    /* HTML */ {1,        50,     ' ', ' ', ' ',   false,  true},
};
// clang-format on

const BarForm &bar_form() { return bar_forms[program_state.html_mode ? 1 : 0]; }

constexpr int gradient_row  = 6;
constexpr int gradient_from = 0xDF3EFF; // #ff3edf, ray 6's own colour
constexpr int gradient_to   = 0xFF3A00; // #003aff
constexpr int centre_colour = 8;        // "White": the indent stays invisible
constexpr int marker_colour = 0;        // "Black"

void write_marker() {
    begin_bar_color(marker_colour);
    write_text("|");
    end_bar_color();
}

// Each cell of ray 6's bar has its own colour on the way from violet to blue.
void write_gradient(int cells) {
    for (int m = 0; m < cells; m++) {
        begin_bar_color(blend_color(gradient_from, gradient_to, m, cells - 1));
        write_repeat(' ', 1);
        end_bar_color();
    }
}

} // namespace

int bar_cells(float percent) {
    // Whole percent first, then cells: in text 1.99 draws nothing and 3.99 one letter.
    return static_cast<int>(percent) / bar_form().percent_per_cell;
}

void write_bar(int row, int cells) {
    const BarForm &form = bar_form();
    if (cells < 0) cells = -cells;
    if (form.gradient && row == gradient_row) {
        write_gradient(cells);
        return;
    }
    begin_bar_color(row);
    write_repeat(row % 2 != 0 ? form.odd_cell : form.even_cell, cells);
    end_bar_color();
}

void write_difference_bar(int row, int cells) {
    const BarForm &form = bar_form();
    // A decrease starts that many cells before the centre so that it ends at it; one
    // longer than the indent starts at the left edge and reaches past the centre.
    int indent = cells < 0 ? form.centre + cells : form.centre;
    begin_color(centre_colour);
    write_repeat(' ', indent);
    end_color();
    if (cells >= 0 && form.marker) write_marker();
    write_bar(row, cells);
    if (cells < 0 && form.marker) write_marker();
}

void write_share_bar(int colour, int count, int total) {
    // Counted in integers, so that the whole total is exactly 100 percent.
    const BarForm &form = bar_form();
    int percent         = total > 0 ? count * 100 / total : 0;
    begin_color(colour);
    begin_background(colour);
    write_repeat(form.share_cell, percent / form.percent_per_cell);
    end_background();
    end_color();
}
