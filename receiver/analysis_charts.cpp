// The analysis report's charts, drawn as inline SVG in user units of one pixel: the
// bars of the scales (alpha, stability), the small bars of each statement's item-total
// correlation and the bars of its answers.
#include "receiver/analysis_charts.h"

#include "output/writer.h"
#include "receiver/decimal_text.h"
#include "text/cp437.h"

namespace {

// ORDER: Pass
constexpr const char *time_colours[] = {"#2f6db5", "#e08a1a"};
// The charts index this table by time, so a pass without a colour stops the build instead of
// reading past the end.
static_assert(sizeof time_colours / sizeof time_colours[0] == pass_count);

// From "Definitivamente Verdadero" (1) to "Definitivamente Falso" (7): blue through
// grey to orange, two hues that readers with any common colour blindness tell apart,
// each step lighter or darker than the next.
// clang-format off
constexpr const char *answer_colours[] = {
    //  1          2          3          4          5          6          7
    "#08519c", "#4a8bc4", "#8fbbe0", "#d9d9d9", "#fdbe85", "#f28a3c", "#b35806",
};
// clang-format on
static_assert(sizeof answer_colours / sizeof answer_colours[0] == rating_count);

// Where a chart's values lie: `axis_width` pixels from `axis_x` span min..max.
struct Axis {
    // `max` must be greater than `min`, since `x` divides by their difference.
    double min, max;
    int axis_x, axis_width;
    // Values outside the axis land on its nearer end. On the axis {0, 1, 150, 400}, 0.7 gives 150
    // + 0.7 * 400 = 430, -0.2 gives 150 and 1.3 gives 550.
    double x(double value) const {
        double v = value < min ? min : value > max ? max : value;
        return axis_x + (v - min) / (max - min) * axis_width;
    }
};

// Leaves the svg element open: the caller draws into it and writes the closing tag. The label is
// written between the two formats because it is the content of the aria-label attribute, which the
// second one closes.
void open_svg(const Writer &out, int width, int height, const Axis &axis, const char *label) {
    write_format(out,
                 "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" "
                 "height=\"%d\" viewBox=\"0 0 %d %d\" data-min=\"%g\" data-max=\"%g\" "
                 "data-axis-x=\"%d\" data-axis-width=\"%d\" role=\"img\" aria-label=\"",
                 width, height, width, height, axis.min, axis.max, axis.axis_x, axis.axis_width);
    write_text(out, label);
    write_format(out, "\">\n");
}

// `y` is the text's baseline, not its top, so callers pass a point near the foot of the bar that
// the text belongs to. `anchor` says which part of the text sits at `x`: "start", "middle" or
// "end".
void text_at(const Writer &out, double x, double y, const char *anchor, const char *text) {
    write_format(out, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\">", x, y, anchor);
    write_text(out, text);
    write_format(out, "</text>\n");
}

// A vertical line at `value`, dashed when `dashed`, from y0 to y1.
void vertical_line(const Writer &out, const Axis &axis, double value, int y0, int y1,
                   const char *colour, bool dashed) {
    write_format(out, "<line x1=\"%.1f\" x2=\"%.1f\" y1=\"%d\" y2=\"%d\" stroke=\"%s\"%s/>\n",
                 axis.x(value), axis.x(value), y0, y1, colour,
                 dashed ? " stroke-dasharray=\"4 3\"" : "");
}

// A bar from 0 to `value` (what lies outside the axis is cut), titled `what` and the
// value; nothing for 0.
void bar(const Writer &out, const Axis &axis, double value, double y, int height,
         const char *colour, const char *what) {
    // Compares positions, not values, so a negative value on a 0..1 axis, cut to 0, draws nothing
    // as well. An SVG width cannot be negative, hence the swap below: on the axis {-1, 1, 10,
    // 200}, where 0 is at 110, the value 0.35 runs from 110 to 145 and -0.35 from 75 to 110. The
    // title keeps the uncut value.
    double from = axis.x(0), to = axis.x(value);
    if (to == from) return;
    char shown[32];
    write_format(out,
                 "<rect class=\"bar\" x=\"%.2f\" y=\"%.1f\" width=\"%.2f\" height=\"%d\" "
                 "fill=\"%s\"><title>",
                 from < to ? from : to, y, from < to ? to - from : from - to, height, colour);
    write_text_format(out, "%s: %s", what, decimal_comma(shown, value, 2));
    write_format(out, "</title></rect>\n");
}

// The figure's value beside its bar, or "sin dato".
void value_label(const Writer &out, double x, double y, Figure f) {
    char shown[32];
    text_at(out, x, y, "start", f.known ? decimal_comma(shown, f.value, 2) : "sin dato");
}

// Ticks every 0.2 under a chart whose bars run from `top` to `bottom`.
void grid(const Writer &out, const Axis &axis, int top, int bottom) {
    // Each tick is computed from the whole number `t`, so rounding errors do not add up, and the
    // 1e-9 keeps the last tick when the product comes out a hair above the range. An axis of 0..1
    // gets six ticks, from 0 to 1.
    for (int t = 0; t * 0.2 <= axis.max - axis.min + 1e-9; t++) {
        double value = axis.min + t * 0.2;
        char shown[32];
        vertical_line(out, axis, value, top, bottom, "#dddddd", false);
        text_at(out, axis.x(value), bottom + 14, "middle", decimal_comma(shown, value, 1));
    }
}

// Each entry takes 70 pixels: a square of 10, then its name from pixel 14. `y` is the baseline of
// the names, so the square starts 9 above it.
void legend_of_times(const Writer &out, int series, int x, int y) {
    for (int t = 0; t < series; t++) {
        write_format(out, "<rect x=\"%d\" y=\"%d\" width=\"10\" height=\"10\" fill=\"%s\"/>\n",
                     x + t * 70, y - 9, time_colours[t]);
        text_at(out, x + t * 70 + 14, y, "start", pass_names[t].page);
    }
}

// The figures of a scale chart as a table that only screen readers see.
void scale_chart_table(const Writer &out, const Analysis &analysis,
                       const Figure (&values)[scale_count][pass_count], int series,
                       const char *label) {
    write_format(out, "<table class=\"visually-hidden\">\n<caption>");
    write_text(out, label);
    write_format(out, "</caption>\n<tr><th scope=\"col\">Escala</th>");
    // With one series the column is not headed with a time, because its figure need not belong to
    // one: the stability chart's is a correlation between both.
    for (int t = 0; t < series; t++)
        write_format(out, "<th scope=\"col\">%s</th>", series > 1 ? pass_names[t].page : "Cifra");
    write_format(out, "</tr>\n");
    for (int s = 0; s < scale_count; s++) {
        const Scale &scale = analysis.scales[s];
        write_format(out, "<tr><th scope=\"row\">");
        write_text_format(out, "Rayo %d, %s (%s)", scale.ray, scale_kind_name(scale.kind),
                          scale.name);
        write_format(out, "</th>");
        for (int t = 0; t < series; t++) {
            char shown[32];
            Figure f = values[s][t];
            write_format(out, "<td>");
            write_text(out, f.known ? decimal_comma(shown, f.value, 2) : "sin dato");
            write_format(out, "</td>");
        }
        write_format(out, "</tr>\n");
    }
    write_format(out, "</table>\n");
}

// Bars of a figure per scale, `series` per scale (now, and the past), on a 0..1 axis,
// the rays apart; `reference` draws a red line at that value when it is above 0. With
// `sheets`, each figure says how many sheets it rests on. The figures follow as a table
// for screen readers.
void scale_chart(const Writer &out, const Analysis &analysis,
                 const Figure (&values)[scale_count][pass_count], int series, double reference,
                 const char *label, const long long *sheets) {
    constexpr int top = 28, bar_height = 10, row_gap = 6, ray_gap = 10, bottom = 24;
    // Each bar takes its height and 2 pixels more: two series make rows of 2 * 12 + 6 = 30, one
    // series rows of 18. The height below must add up what the loop over the scales adds to `y`,
    // so that the last row ends at `height - bottom`: with 7 rays and two series, 28 + 70 + 28 *
    // 30 + 24 = 962, and the rows end at 938.
    const int row_height = series * (bar_height + 2) + row_gap;
    const int height     = top + ray_count * ray_gap + scale_count * row_height + bottom;
    const Axis axis      = {0, 1, 150, 400};
    open_svg(out, 610, height, axis, label);
    if (series > 1) legend_of_times(out, series, axis.axis_x, 12);
    // SVG paints in document order: the grid goes first to lie behind the bars.
    grid(out, axis, top - 4, height - bottom);
    int y = top;
    for (int s = 0; s < scale_count; s++) {
        const Scale &scale = analysis.scales[s];
        // `start_analysis` stores the scales ray by ray, `scale_kinds` to each, so a multiple of
        // it starts a new ray. The first ray gets the gap too, which is why the height counts
        // `ray_count` gaps.
        if (s % scale_kinds == 0) y += ray_gap;
        char name[64];
        std::snprintf(name, sizeof name, "Rayo %d, %s", scale.ray, scale_kind_name(scale.kind));
        text_at(out, axis.axis_x - 6, y + row_height / 2.0 + 1, "end", name);
        for (int t = 0; t < series; t++) {
            Figure f     = values[s][t];
            double y_bar = y + t * (bar_height + 2);
            char what[96];
            std::snprintf(what, sizeof what, "%s (%s), %s", name, scale.name, pass_names[t].page);
            if (f.known) bar(out, axis, f.value, y_bar, bar_height, time_colours[t], what);
            // The text starts 4 pixels after the bar, or after the axis's zero when there is no
            // bar to the right of it: 0.82 ends at 478 and its text starts at 482.
            double end = f.known && f.value > 0 ? axis.x(f.value) : axis.x(0);
            // `sheets` has one count per scale and none per time, so it suits a chart of one
            // series; with two, both bars would show the same n.
            if (sheets) {
                char shown[32], text[64];
                std::snprintf(text, sizeof text, "%s (n = %lld)",
                              f.known ? decimal_comma(shown, f.value, 2) : "sin dato", sheets[s]);
                text_at(out, end + 4, y_bar + bar_height - 1, "start", text);
            } else {
                value_label(out, end + 4, y_bar + bar_height - 1, f);
            }
        }
        y += row_height;
    }
    // Drawn after the bars so that the line stays visible across them; its number stands above the
    // line's upper end, clear of the rows.
    if (reference > 0) {
        char shown[32];
        vertical_line(out, axis, reference, top - 4, height - bottom, "#cc0000", true);
        text_at(out, axis.x(reference), top - 8, "middle", decimal_comma(shown, reference, 1));
    }
    write_format(out, "</svg>\n");
    // The table takes the same `values` and `series` as the bars, so both show the same figures.
    // It is HTML and has to come after the svg is closed.
    scale_chart_table(out, analysis, values, series, label);
}

// The counts that the answer bars draw, as text for screen readers: each time's
// answers in the order of the scale, with their shares.
void write_answer_counts(const Writer &out,
                         const long long (&answers)[pass_count][rating_count + 1]) {
    write_format(out, "<span class=\"visually-hidden\">");
    for (int t = 0; t < pass_count; t++) {
        // Blanks, at index 0, are left out of the total, so the shares are of the answers given:
        // with 4 blanks, 6 answers of 1 and 2 of 7, they are 75 % and 25 %.
        long long given = 0;
        for (int v = 1; v <= rating_count; v++)
            given += answers[t][v];
        write_text_format(out, "%s:", pass_names[t].page);
        if (given == 0) write_text(out, " sin respuestas");
        // The test of `given` in the loop's condition keeps a time without answers from dividing
        // by zero.
        for (int v = 1; given > 0 && v <= rating_count; v++) {
            char shown[32];
            write_text_format(out, " %s %lld (%s %%)%s", answer_scale[v].label, answers[t][v],
                              decimal_comma(shown, 100.0 * answers[t][v] / given, 1),
                              v < rating_count ? "," : "");
        }
        write_text(out, t + 1 < pass_count ? "; " : ".");
    }
    write_format(out, "</span>\n");
}

} // namespace

void write_alpha_chart(const Writer &out, const Analysis &analysis,
                       const AnalysisResults &results) {
    // The alphas are gathered into the array shape that `scale_chart` takes. The null `sheets`
    // makes it write each figure without an n.
    Figure alphas[scale_count][pass_count];
    for (int s = 0; s < scale_count; s++)
        for (int t = 0; t < pass_count; t++)
            alphas[s][t] = results.scale[s][t].alpha;
    scale_chart(out, analysis, alphas, pass_count, 0.7, "Alfa de Cronbach de cada escala", nullptr);
}

void write_stability_chart(const Writer &out, const Analysis &analysis,
                           const AnalysisResults &results) {
    // Only column 0 is filled, and the series count of 1 keeps `scale_chart` from reading the
    // other. The reference of 0 means no red line.
    Figure correlations[scale_count][pass_count] = {};
    long long sheets[scale_count];
    for (int s = 0; s < scale_count; s++) {
        correlations[s][0] = results.stability[s];
        // The sheets complete in both times, the only ones that entered the correlation's sums;
        // either time alone may have more.
        sheets[s]          = analysis.stability[s].sheets;
    }
    scale_chart(out, analysis, correlations, 1, 0,
                "Correlación de cada escala entre ahora y antes"_cp437, sheets);
}

void write_item_bars(const Writer &out, const ScaleStatistics (&times)[pass_count], int i) {
    // The axis puts -1 at 10, 0 at 110, the 0.2 line at 130 and 1 at 210. The figures stand in a
    // fixed column at 216, past its end, so bars to either side do not move them.
    const Axis axis = {-1, 1, 10, 200};
    open_svg(out, 262, 26, axis, "Correlación con el resto de la escala"_cp437);
    vertical_line(out, axis, 0, 0, 26, "#888888", false);
    vertical_line(out, axis, 0.2, 0, 26, "#cc0000", true);
    for (int t = 0; t < pass_count; t++) {
        Figure f = times[t].item[i].rest_r;
        // Two lanes of 12 pixels, at 2 and 14, with bars 10 high: the second ends at 24 of the
        // drawing's 26. A third pass would not fit without a taller svg.
        double y = 2 + t * 12;
        if (f.known) bar(out, axis, f.value, y, 10, time_colours[t], pass_names[t].page);
        value_label(out, 216, y + 9, f);
    }
    write_format(out, "</svg>\n<span class=\"visually-hidden\">");
    for (int t = 0; t < pass_count; t++) {
        Figure f = times[t].item[i].rest_r;
        char shown[32];
        write_text_format(out, "%s %s%s", pass_names[t].page,
                          f.known ? decimal_comma(shown, f.value, 2) : "sin dato",
                          t + 1 < pass_count ? "; " : ".");
    }
    write_format(out, "</span>\n");
}

void write_answer_bars(const Writer &out,
                       const long long (&answers)[pass_count][rating_count + 1]) {
    const Axis axis = {0, 1, 46, 400};
    open_svg(out, 450, 26, axis, "Respuestas dadas");
    for (int t = 0; t < pass_count; t++) {
        double y = 2 + t * 12;
        text_at(out, 0, y + 9, "start", pass_names[t].page);
        long long given = 0;
        for (int v = 1; v <= rating_count; v++)
            given += answers[t][v];
        // Leaves before the group is opened and before the divisions by `given`; the other time is
        // still drawn.
        if (given == 0) {
            text_at(out, axis.axis_x, y + 9, "start", "sin respuestas");
            continue;
        }
        write_format(out, "<g class=\"stack\">\n");
        // The answers already drawn. Both edges of a segment come from running counts, so
        // neighbours meet and the last one ends at the axis's end. With 2 answers of 1 and 6 of 3,
        // the first segment runs from 46 to 146 and the second from 146 to 446.
        long long before = 0;
        for (int v = 1; v <= rating_count; v++) {
            long long count = answers[t][v];
            if (count == 0) continue;
            // Without the cast the whole-number division would give 0 for every share below 1.
            double x0 = axis.x(static_cast<double>(before) / given);
            double x1 = axis.x(static_cast<double>(before + count) / given);
            char shown[32];
            write_format(out,
                         "<rect class=\"segment\" x=\"%.2f\" y=\"%.1f\" width=\"%.2f\" "
                         "height=\"10\" fill=\"%s\"><title>",
                         x0, y, x1 - x0, answer_colours[v - 1]);
            // `answer_scale` is indexed by the answer itself, 1 to 7, whereas `answer_colours`
            // starts at 0, hence the `v - 1` above.
            write_text_format(out, "%s, %s: %lld (%s %%)", pass_names[t].page,
                              answer_scale[v].label, count,
                              decimal_comma(shown, 100.0 * count / given, 1));
            write_format(out, "</title></rect>\n");
            before += count;
        }
        write_format(out, "</g>\n");
    }
    write_format(out, "</svg>\n");
    write_answer_counts(out, answers);
}

// Pairs colours and names by the same indexes as `write_answer_bars`, so the legend follows a
// change in either table.
void write_answer_legend(const Writer &out) {
    write_format(out, "<p class=\"legend\">");
    write_text(out, "Colores, de azul a naranja pasando por gris: "_cp437);
    for (int v = 1; v <= rating_count; v++) {
        write_format(out, "<span class=\"swatch\" style=\"background:%s\"></span> %d ",
                     answer_colours[v - 1], v);
        write_text(out, answer_scale[v].label);
        // The last answer closes the paragraph in place of a separator.
        write_format(out, "%s", v < rating_count ? " &nbsp; " : "</p>\n");
    }
}
