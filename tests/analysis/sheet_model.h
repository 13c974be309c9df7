// Answer sheets drawn from a small model of the people who answer, for the tests and
// the benchmark of the item analysis: each person has a level per ray now and another
// in the past (the two correlated), and each rating is that level, weighed by how well
// the statement measures its ray, plus noise, rounded into 1 to 7; a reversed
// statement is answered the other way round, and some people stop before the end. One
// statement is misplaced: it follows the level of another ray than the one it is filed
// under.
#pragma once

#include <cstdio>

// The misplaced statement (its number) and the ray whose level it follows.
inline constexpr int model_misplaced_statement = 44; // filed under ray 3
inline constexpr int model_misplaced_ray       = 5;

// Fills the answer sheet with person `index` of the series `seed`; the same pair gives
// the same sheet on every system.
void generate_model_sheet(unsigned seed, int index);

// Fills the answer sheet with straight-liner `index` of the series `seed`: someone who
// gives one rating to every statement of a time without reading them (a rating of its
// own for each time), and answers the rest as the model's people do.
void generate_straight_liner(unsigned seed, int index);

// Writes the ratings of persons 0 to count - 1 of `seed` as CSV: a header ("a1_act",
// "a1_ant", ... "a141_ant"), then a line per person, "NA" for an unrated statement.
void write_model_ratings(std::FILE *out, unsigned seed, int count);

// Writes the statement table as CSV: "afirmacion,rayo,marcas,invertida,omitida", the
// marks as the bank's bits (1 general, 2 type A, 4 type B).
void write_statement_table(std::FILE *out);
