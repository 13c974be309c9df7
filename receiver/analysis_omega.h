// McDonald's omegas of a scale: the share of its sum's variance that the common factors
// explain (total, from a one-factor minres fit of the items' correlations) and that a
// general factor explains (hierarchical, from a two-factor fit).
#pragma once

#include "receiver/analysis.h"
#include "receiver/analysis_figure.h"

// Omega total of the `k` items whose covariances (any one multiple of them) are `c`:
// 1 - (sum of the uniquenesses) / (sum of every correlation), the uniquenesses being
// 1 minus each item's squared loading in the minres fit, as R's psych::fa reports
// them. Unknown for fewer than 3 items, a constant item or a fit that does not settle.
Figure omega_total(int k, const double (&c)[max_scale_size][max_scale_size]);

// Omega hierarchical of the `k` items whose covariances are `c`, as R's psych::omega(x,
// nfactors = 2) gives it: a two-factor minres fit rotated by oblimin (quartimin), the
// general factor loading both group factors alike (the square root of their
// correlation), each item's general loading its pattern times those, items that load
// negatively on it reversed; (sum of the general loadings)^2 / (sum of the
// correlations). Unknown for fewer than 4 items, a constant item, or a fit or rotation
// that does not settle.
Figure omega_hierarchical(int k, const double (&c)[max_scale_size][max_scale_size]);
