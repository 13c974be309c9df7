// The figure of the item analysis: a number that may not exist, for too few sheets or
// a constant item or scale.
#pragma once

struct Figure {
    bool known;
    double value; // finite whenever `known`
};

inline constexpr Figure unknown_figure = {false, 0};

// `value` as a figure: unknown unless it is finite.
Figure figure_of(double value);
