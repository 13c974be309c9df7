// McDonald's omega total of a scale: the share of its sum's variance that one common
// factor explains, from a one-factor minres fit of the items' correlations.
#pragma once

#include "receiver/analysis.h"
#include "receiver/analysis_figure.h"

// Omega total of the `k` items whose covariances (any one multiple of them) are `c`:
// 1 - (sum of the uniquenesses) / (sum of every correlation), the uniquenesses being
// 1 minus each item's squared loading in the minres fit, as R's psych::fa reports
// them. Unknown for fewer than 3 items, a constant item or a fit that does not settle.
Figure omega_total(int k, const double (&c)[max_scale_size][max_scale_size]);
