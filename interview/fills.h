// The sheets that the test commands fill in at once: the sample person's texts with
// every rating alike, or with random ratings and rankings.
#pragma once

// The sample answers, every rating `rating` (1..7) now and in the past, and the rankings
// in a fixed order: the aspirations 14, 13, ... now and 1, 2, ... in the past, the
// traits likewise from 28.
void fill_uniform(int rating);

// The sample answers, then random ratings and rankings drawn from `rand`, in an order
// that fixes what a seed gives: each statement's two ratings, then each place's pick
// now and in the past, no pick held by an earlier place of its pass.
void fill_random();

// An integer 0..n-1 from the low 14 bits of the next `rand` value; n > 0.
int random_below(int n);
