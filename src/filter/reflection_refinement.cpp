// The points of the fit lie in the right half-plane, where neither the
// ladder's reflection nor F / E has a pole; each step solves the normal
// equations of the relative changes of the elements and is damped until
// the misfit falls.
#include "filter/reflection_refinement.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace zd {
namespace {

template <typename T>
using Complex = std::complex<T>;

// The refinement of the elements on the reflection: its points, log-spaced
// in distance over two decades about the poles, and its steps.
constexpr std::size_t kFitPointsPerElement = 4;
constexpr double kFitLowestDecade = -1.0;
constexpr double kFitHighestDecade = 1.0;
constexpr int kRefinementSteps = 100;
constexpr double kFitAngleLow = std::numbers::pi / 4;
constexpr double kFitAngleHigh = 0.4 * std::numbers::pi;
// A step smaller than this many roundings of every element ends it.
constexpr double kSettledRoundings = 8.0;
// A step changes no element by more than this fraction, and is halved at
// most this often.
constexpr double kLargestRelativeStep = 0.5;
constexpr int kLargestHalvings = 60;

// The reflection (Z - 1) / (Z + 1) at the input of the shunt-first ladder
// g(0) .. g(n+1) with a 1 ohm source, at the complex frequency s, by the
// chain from the load: the voltage and current at each arm.
template <typename T>
Complex<T> LadderReflection(const std::vector<T>& g, Complex<T> s) {
  const std::size_t n = g.size() - 2;
  Complex<T> v = 1;
  Complex<T> i = 1 / g[n + 1];
  for (std::size_t k = n; k >= 1; --k) {
    if (k % 2 == 1) {
      i += s * g[k] * v;  // a shunt capacitor
    } else {
      v += s * g[k] * i;  // a series inductor
    }
  }
  return (v - i) / (v + i);
}

// Solves m x = b (n x n, row-major) by elimination with partial pivoting.
template <typename T>
bool SolveLinear(std::vector<T> m, std::vector<T>& b) {
  const std::size_t n = b.size();
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < n; ++r) {
      if (std::abs(m[r * n + col]) > std::abs(m[pivot * n + col])) pivot = r;
    }
    if (m[pivot * n + col] == 0) return false;
    for (std::size_t k = 0; k < n; ++k) std::swap(m[col * n + k], m[pivot * n + k]);
    std::swap(b[col], b[pivot]);
    for (std::size_t r = col + 1; r < n; ++r) {
      const T factor = m[r * n + col] / m[col * n + col];
      for (std::size_t k = col; k < n; ++k) m[r * n + k] -= factor * m[col * n + k];
      b[r] -= factor * b[col];
    }
  }
  for (std::size_t r = n; r-- > 0;) {
    for (std::size_t k = r + 1; k < n; ++k) b[r] -= m[r * n + k] * b[k];
    b[r] /= m[r * n + r];
  }
  return true;
}

template <typename T>
T SumOfSquares(const std::vector<T>& r) {
  T sum = 0;
  for (T x : r) sum += x * x;
  return sum;
}

}  // namespace

// Refines g(1) .. g(n) (the load held) by Gauss-Newton until the
// ladder's reflection matches S11 = F / E (from the factors) at points about
// the poles' mean distance. The reflection moves to first order with
// every element, while the gain, and so its poles, is stationary in some
// of them wherever the ladder is matched (reflection zeros at the origin
// above all): a fit to the poles or the coefficients fixes those elements
// only to the square root of the precision.
template <typename T>
bool RefineOnReflection(std::vector<T>& g, const FactoredPolynomial<T>& e,
                        const FactoredPolynomial<T>& f) {
  const std::size_t n = g.size() - 2;
  const std::size_t points = kFitPointsPerElement * n;
  // About the geometric mean of the poles' distances from the origin.
  const T centre = std::pow(std::abs(e.At(Complex<T>(0)).first / e.lead), T{1} / static_cast<T>(n));
  std::vector<Complex<T>> at, target;
  for (std::size_t j = 0; j < points; ++j) {
    const T decades = kFitLowestDecade + (kFitHighestDecade - kFitLowestDecade) *
                                             static_cast<T>(j) / static_cast<T>(points - 1);
    // In the right half-plane, where neither function has a pole and the
    // reflection turns slowly, so that the misfit has no false minimum near
    // the start: at two angles from the real axis in turn.
    const T angle = static_cast<T>(j % 2 == 0 ? kFitAngleLow : kFitAngleHigh);
    const Complex<T> s = std::polar(centre * std::pow(T{10}, decades), angle);
    at.push_back(s);
    target.push_back(f.At(s).first / e.At(s).first);
  }
  auto residuals = [&](const std::vector<T>& values) {
    std::vector<T> r;
    for (std::size_t j = 0; j < points; ++j) {
      const Complex<T> d = LadderReflection(values, at[j]) - target[j];
      r.push_back(d.real());
      r.push_back(d.imag());
    }
    return r;
  };
  const T step_size = std::sqrt(std::numeric_limits<T>::epsilon());
  const std::size_t rows = 2 * points;
  for (int iteration = 0; iteration < kRefinementSteps; ++iteration) {
    const std::vector<T> r = residuals(g);
    std::vector<T> jacobian(rows * n);  // column k - 1 at [row * n + k - 1]
    for (std::size_t k = 1; k <= n; ++k) {
      std::vector<T> moved = g;
      const T h = g[k] * step_size;
      moved[k] += h;
      const std::vector<T> rk = residuals(moved);
      // Scaled by g(k): the unknowns are relative changes.
      for (std::size_t row = 0; row < rows; ++row)
        jacobian[row * n + k - 1] = (rk[row] - r[row]) / step_size;
    }
    // The normal equations: the Jacobian is well conditioned, its square too.
    std::vector<T> normal(n * n, T{0}), rhs(n, T{0});
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t row = 0; row < rows; ++row) rhs[a] += jacobian[row * n + a] * r[row];
      for (std::size_t b = 0; b < n; ++b) {
        for (std::size_t row = 0; row < rows; ++row) {
          normal[a * n + b] += jacobian[row * n + a] * jacobian[row * n + b];
        }
      }
    }
    if (!SolveLinear(normal, rhs)) return false;
    // Damped: the step is halved until the misfit falls, so that a start
    // some way off (a few digits, at high orders) still comes in.
    const T misfit = SumOfSquares(r);
    T largest = 0;
    for (T change : rhs) largest = std::max(largest, std::abs(change));
    T fraction = largest > kLargestRelativeStep ? kLargestRelativeStep / largest : T{1};
    std::vector<T> next = g;
    for (int halving = 0;; ++halving) {
      for (std::size_t k = 1; k <= n; ++k) next[k] = g[k] * (1 - fraction * rhs[k - 1]);
      if (SumOfSquares(residuals(next)) <= misfit) break;
      if (halving == kLargestHalvings)
        return largest * fraction <= kSettledRoundings * 4 * std::numeric_limits<T>::epsilon();
      fraction /= 2;
    }
    g = next;
    if (largest * fraction <= kSettledRoundings * std::numeric_limits<T>::epsilon()) return true;
  }
  return false;
}

template bool RefineOnReflection(std::vector<double>&, const FactoredPolynomial<double>&,
                                 const FactoredPolynomial<double>&);
template bool RefineOnReflection(std::vector<long double>&, const FactoredPolynomial<long double>&,
                                 const FactoredPolynomial<long double>&);

}  // namespace zd
