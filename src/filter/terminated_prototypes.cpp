// T_n by its three-term recurrence in integer coefficients (exact in long
// double up to order 13), squared and read in powers of w^2.
#include "filter/terminated_prototypes.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "filter/real_polynomial.h"

namespace zd {

std::vector<long double> ButterworthGainPolynomial(FilterOrder n) {
  std::vector<long double> a(static_cast<std::size_t>(n) + 1, 0.0L);
  a.front() = a.back() = 1.0L;
  return a;
}

std::vector<long double> TchebychevGainPolynomial(FilterOrder n, double ripple_db) {
  std::vector<long double> previous = {1.0L};
  std::vector<long double> current = {0.0L, 1.0L};
  for (int k = 2; k <= n; ++k) {
    // T_k = 2 w T_(k-1) - T_(k-2).
    std::vector<long double> next(current.size() + 1, 0.0L);
    for (std::size_t i = 0; i < current.size(); ++i) next[i + 1] = 2 * current[i];
    for (std::size_t i = 0; i < previous.size(); ++i) next[i] -= previous[i];
    previous = std::move(current);
    current = std::move(next);
  }
  const std::vector<long double> square = MultiplyPolynomials(current, current);
  const long double eps2 = std::pow(10.0L, static_cast<long double>(ripple_db) / 10) - 1;
  std::vector<long double> a;
  for (std::size_t i = 0; i < square.size(); i += 2) a.push_back(eps2 * square[i]);
  a[0] += 1.0L;
  return a;
}

LadderSynthesis ButterworthLadder(FilterOrder n, double load_ratio) {
  return SynthesiseAllPoleLadderForLoad(ButterworthGainPolynomial(n), load_ratio);
}

LadderSynthesis TchebychevLadder(FilterOrder n, double ripple_db, double load_ratio) {
  // Where the gain touches 1: the zeros w = cos((2k - 1) pi / 2n) of T_n,
  // each a double zero of A - 1 and so a pair +-jw of S11.
  std::vector<std::complex<long double>> zeros;
  for (int k = 1; k <= n; ++k) {
    zeros.push_back({0.0L, std::cos((2 * k - 1) * std::numbers::pi_v<long double> / (2 * n))});
  }
  // The poles: -sinh(u) sin(theta_k) + j cosh(u) cos(theta_k), theta_k =
  // (2k - 1) pi / 2n, u = asinh(1 / eps) / n.
  const long double eps = std::sqrt(std::pow(10.0L, static_cast<long double>(ripple_db) / 10) - 1);
  const long double u = std::asinh(1 / eps) / n;
  std::vector<std::complex<long double>> poles;
  for (int k = 1; k <= n; ++k) {
    const long double theta = (2 * k - 1) * std::numbers::pi_v<long double> / (2 * n);
    poles.push_back({-std::sinh(u) * std::sin(theta), std::cosh(u) * std::cos(theta)});
  }
  return SynthesiseAllPoleLadderForLoad(TchebychevGainPolynomial(n, ripple_db), load_ratio, zeros,
                                        poles);
}

}  // namespace zd
