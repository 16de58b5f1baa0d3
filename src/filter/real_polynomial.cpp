// Root finding: Aberth-Ehrlich converges for simple and multiple roots alike
// from starting points on a circle that encloses every root; multiple roots
// come out only to about the square root of the precision, which the
// callers that meet them deal with by grouping.
#include "filter/real_polynomial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zd {
namespace {

constexpr int kMaximumSweeps = 500;
constexpr int kPolishSteps = 3;
// Starting points off the real axis and not symmetric about it, so that no
// pair of them is stuck as conjugates of each other.
constexpr double kStartAngleOffset = 0.4;

template <typename T>
std::complex<T> EvaluateDerivative(const RealPolynomial<T>& p, std::complex<T> x) {
  std::complex<T> d = 0;
  for (std::size_t i = p.size() - 1; i >= 1; --i) d = d * x + static_cast<T>(i) * p[i];
  return d;
}

// Every root lies within 1 + max |c_i / c_n| (Cauchy's bound).
template <typename T>
T RootBound(const RealPolynomial<T>& p) {
  const T lead = std::abs(p.back());
  T largest = 0;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) largest = std::max(largest, std::abs(p[i]) / lead);
  return 1 + largest;
}

}  // namespace

template <typename T>
RealPolynomial<T> MultiplyPolynomials(const RealPolynomial<T>& a, const RealPolynomial<T>& b) {
  if (a.empty() || b.empty()) return {};
  RealPolynomial<T> c(a.size() + b.size() - 1, T{0});
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  }
  return c;
}

template <typename T>
std::complex<T> EvaluatePolynomial(const RealPolynomial<T>& p, std::complex<T> x) {
  std::complex<T> v = 0;
  for (auto it = p.rbegin(); it != p.rend(); ++it) v = v * x + *it;
  return v;
}

template <typename T>
std::vector<std::complex<T>> PolynomialRoots(const RealPolynomial<T>& p) {
  using Complex = std::complex<T>;
  const std::size_t n = p.size() - 1;
  if (n == 0) return {};
  // Start on the circle of the roots' geometric mean distance |c0 / cn|^(1/n):
  // the coefficients of a prototype span many decades, and so would the
  // bound, from which the iteration would take long to come in.
  const T radius =
      p[0] != 0 ? std::pow(std::abs(p[0] / p[n]), T{1} / static_cast<T>(n)) : RootBound(p) / 2;
  std::vector<Complex> z(n);
  for (std::size_t k = 0; k < n; ++k) {
    const T angle = 2 * std::numbers::pi_v<T> * static_cast<T>(k) / static_cast<T>(n) +
                    static_cast<T>(kStartAngleOffset);
    z[k] = std::polar(radius, angle);
  }
  const T tolerance = 4 * std::numeric_limits<T>::epsilon();
  for (int sweep = 0; sweep < kMaximumSweeps; ++sweep) {
    bool moved = false;
    for (std::size_t k = 0; k < n; ++k) {
      const Complex value = EvaluatePolynomial(p, z[k]);
      if (value == Complex(0)) continue;
      const Complex ratio = value / EvaluateDerivative(p, z[k]);
      Complex repulsion = 0;
      for (std::size_t j = 0; j < n; ++j) {
        if (j != k) repulsion += T{1} / (z[k] - z[j]);
      }
      const Complex step = ratio / (T{1} - ratio * repulsion);
      if (!std::isfinite(std::abs(step))) continue;
      z[k] -= step;
      if (std::abs(step) > tolerance * std::max(T{1}, std::abs(z[k]))) moved = true;
    }
    if (!moved) break;
  }
  for (Complex& root : z) {
    for (int i = 0; i < kPolishSteps; ++i) {
      const Complex d = EvaluateDerivative(p, root);
      if (d == Complex(0)) break;
      const Complex step = EvaluatePolynomial(p, root) / d;
      if (!std::isfinite(std::abs(step))) break;
      root -= step;
    }
  }
  return z;
}

template <typename T>
RealPolynomial<T> PolynomialFromRoots(const std::vector<std::complex<T>>& roots) {
  std::vector<std::complex<T>> c = {std::complex<T>(1)};
  for (const std::complex<T>& r : roots) {
    std::vector<std::complex<T>> next(c.size() + 1, std::complex<T>(0));
    for (std::size_t i = 0; i < c.size(); ++i) {
      next[i + 1] += c[i];
      next[i] -= r * c[i];
    }
    c = std::move(next);
  }
  RealPolynomial<T> real(c.size());
  std::transform(c.begin(), c.end(), real.begin(), [](std::complex<T> v) { return v.real(); });
  return real;
}

#define ZD_INSTANTIATE_POLYNOMIALS(T)                                                     \
  template RealPolynomial<T> MultiplyPolynomials(const RealPolynomial<T>&,                \
                                                 const RealPolynomial<T>&);               \
  template std::complex<T> EvaluatePolynomial(const RealPolynomial<T>&, std::complex<T>); \
  template std::vector<std::complex<T>> PolynomialRoots(const RealPolynomial<T>&);        \
  template RealPolynomial<T> PolynomialFromRoots(const std::vector<std::complex<T>>&);

ZD_INSTANTIATE_POLYNOMIALS(double)
ZD_INSTANTIATE_POLYNOMIALS(long double)

}  // namespace zd
