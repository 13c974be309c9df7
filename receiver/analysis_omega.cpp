// The minres fits behind omega: iterated principal axes, whose fixed point (loadings
// from the leading eigenvectors of the correlations with the communalities on the
// diagonal, and communalities the sums of the squared loadings) is the least-squares
// fit of the correlations off the diagonal; for omega hierarchical, the two-factor fit
// rotated by quartimin through Jennrich's gradient projection. The linear algebra is
// Eigen's.
#include "receiver/analysis_omega.h"

#include <Eigen/Dense>

#include <cmath>

namespace {

// Matrices of at most a scale's size, held on the stack.
using Square =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, max_scale_size, max_scale_size>;
using Column               = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, max_scale_size, 1>;
constexpr int most_factors = 2;
using Loadings =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, max_scale_size, most_factors>;
using Rotation = Eigen::Matrix<double, most_factors, most_factors>;

constexpr int most_rounds      = 5000;
constexpr double settled       = 1e-12; // the largest change of a communality
constexpr double most_communal = 0.995; // psych keeps each uniqueness at 0.005 or more
constexpr double rotated       = 1e-7;  // the size of the rotation's projected gradient

// The items' correlations from their covariances; false when an item is constant.
bool correlations(int k, const double (&c)[max_scale_size][max_scale_size], Square &r) {
    r.resize(k, k);
    for (int i = 0; i < k; i++) {
        if (c[i][i] <= 0) return false;
        for (int j = 0; j < k; j++)
            r(i, j) = c[i][j] / std::sqrt(c[i][i] * c[j][j]);
    }
    return true;
}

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

// The loadings of the `factors` leading factors of `r` with `h` on its diagonal.
Loadings leading_loadings(Square reduced, const Column &h, int factors) {
    reduced.diagonal() = h;
    Eigen::SelfAdjointEigenSolver<Square> solver(reduced);
    const int k = static_cast<int>(reduced.rows());
    Loadings loadings(k, factors);
    for (int f = 0; f < factors; f++)
        loadings.col(f) = solver.eigenvectors().col(k - 1 - f) *
                          std::sqrt(std::fmax(solver.eigenvalues()(k - 1 - f), 0));
    return loadings;
}

// The minres loadings of `factors` factors of `r`; false when the fit does not settle.
bool minres(const Square &r, int factors, Loadings &loadings) {
    Column h = starting_communalities(r).cwiseMin(most_communal);
    for (int round = 0; round < most_rounds; round++) {
        loadings     = leading_loadings(r, h, factors);
        Column next  = loadings.rowwise().squaredNorm().cwiseMin(most_communal);
        double moved = (next - h).cwiseAbs().maxCoeff();
        h            = next;
        if (moved < settled) {
            loadings = leading_loadings(r, h, factors);
            return true;
        }
    }
    return false;
}

// Quartimin's criterion of pattern `l` (a quarter of the sum over items of the products
// of the squared loadings on two different factors) and its gradient.
double quartimin(const Loadings &l, Loadings &gradient) {
    Loadings squared = l.cwiseAbs2();
    Loadings others  = squared * (Rotation::Ones() - Rotation::Identity());
    gradient         = l.cwiseProduct(others);
    return squared.cwiseProduct(others).sum() / 4;
}

// The oblique quartimin rotation of `a`: the pattern `l` and the factors' correlation
// `phi`; false when it does not settle.
bool rotate_quartimin(const Loadings &a, Loadings &l, Rotation &phi) {
    Rotation t = Rotation::Identity();
    l          = a;
    Loadings gq;
    double f   = quartimin(l, gq);
    Rotation g = -(l.transpose() * gq * t.inverse()).transpose();
    double al  = 1;
    for (int round = 0; round < most_rounds; round++) {
        Rotation gp = g - t * (t.cwiseProduct(g).colwise().sum()).asDiagonal();
        double s    = std::sqrt(gp.squaredNorm());
        if (s < rotated) {
            phi = t.transpose() * t;
            return true;
        }
        al *= 2;
        Rotation next;
        Loadings next_l;
        double next_f = f;
        for (int half = 0; half <= 10; half++) {
            Rotation x = t - al * gp;
            next       = x * x.colwise().norm().cwiseInverse().asDiagonal();
            next_l     = a * next.inverse().transpose();
            next_f     = quartimin(next_l, gq);
            if (next_f < f - 0.5 * s * s * al) break;
            al /= 2;
        }
        t = next;
        l = next_l;
        f = next_f;
        g = -(l.transpose() * gq * t.inverse()).transpose();
    }
    return false;
}

} // namespace

Figure omega_total(int k, const double (&c)[max_scale_size][max_scale_size]) {
    Square r;
    Loadings loadings;
    if (k < 3 || !correlations(k, c, r) || !minres(r, 1, loadings)) return unknown_figure;
    double uniqueness = k - loadings.squaredNorm();
    return figure_of(1 - uniqueness / r.sum());
}

Figure omega_hierarchical(int k, const double (&c)[max_scale_size][max_scale_size]) {
    Square r;
    Loadings a, l;
    Rotation phi;
    if (k < 4 || !correlations(k, c, r) || !minres(r, most_factors, a) ||
        !rotate_quartimin(a, l, phi))
        return unknown_figure;
    // With two group factors the general one loads on both alike.
    double general = std::sqrt(std::fabs(phi(0, 1)));
    Column g       = l.col(0) * general + l.col(1) * (phi(0, 1) < 0 ? -general : general);
    // Items that load negatively on the general factor count reversed.
    double vt = 0;
    for (int i = 0; i < k; i++)
        for (int j = 0; j < k; j++)
            vt += (g(i) < 0) == (g(j) < 0) ? r(i, j) : -r(i, j);
    double sum = g.cwiseAbs().sum();
    return figure_of(sum * sum / vt);
}
