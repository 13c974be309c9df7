// The one-factor minres fit behind omega: iterated principal axes, whose fixed point
// (loadings from the leading eigenvector of the correlations with the communalities
// on the diagonal, and communalities the squared loadings) is the least-squares fit of
// the correlations off the diagonal. The eigenvectors come from Eigen.
#include "receiver/analysis_omega.h"

#include <Eigen/Dense>

#include <cmath>

namespace {

// Matrices of at most a scale's size, held on the stack.
using Square =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, max_scale_size, max_scale_size>;
using Column = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, max_scale_size, 1>;

constexpr int most_rounds      = 5000;
constexpr double settled       = 1e-12; // the largest change of a communality
constexpr double most_communal = 0.995; // psych keeps each uniqueness at 0.005 or more

// The starting communalities: each item's squared multiple correlation with the others,
// or, when the correlations cannot be inverted, its largest correlation.
Column starting_communalities(const Square &r) {
    const int k = static_cast<int>(r.rows());
    Eigen::LDLT<Square> ldlt(r);
    Column h(k);
    if (ldlt.info() == Eigen::Success && ldlt.isPositive()) {
        Square inverse = ldlt.solve(Square::Identity(k, k));
        for (int i = 0; i < k; i++)
            h(i) = 1 - 1 / inverse(i, i);
        if (h.allFinite() && h.minCoeff() >= 0) return h;
    }
    for (int i = 0; i < k; i++) {
        h(i) = 0;
        for (int j = 0; j < k; j++)
            if (j != i) h(i) = std::fmax(h(i), std::fabs(r(i, j)));
    }
    return h;
}

// The loadings of the leading factor of `r` with `h` on its diagonal.
Column leading_loadings(Square reduced, const Column &h) {
    reduced.diagonal() = h;
    Eigen::SelfAdjointEigenSolver<Square> solver(reduced);
    const int last = static_cast<int>(reduced.rows()) - 1;
    return solver.eigenvectors().col(last) * std::sqrt(std::fmax(solver.eigenvalues()(last), 0));
}

} // namespace

Figure omega_total(int k, const double (&c)[max_scale_size][max_scale_size]) {
    if (k < 3) return unknown_figure;
    Square r(k, k);
    for (int i = 0; i < k; i++) {
        if (c[i][i] <= 0) return unknown_figure;
        for (int j = 0; j < k; j++)
            r(i, j) = c[i][j] / std::sqrt(c[i][i] * c[j][j]);
    }
    Column h = starting_communalities(r).cwiseMin(most_communal);
    Column loadings;
    for (int round = 0;; round++) {
        if (round == most_rounds) return unknown_figure;
        loadings     = leading_loadings(r, h);
        Column next  = loadings.cwiseAbs2().cwiseMin(most_communal);
        double moved = (next - h).cwiseAbs().maxCoeff();
        h            = next;
        if (moved < settled) break;
    }
    loadings          = leading_loadings(r, h);
    double uniqueness = k - loadings.squaredNorm();
    return figure_of(1 - uniqueness / r.sum());
}
