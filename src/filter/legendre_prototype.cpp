// Integer arithmetic throughout: every coefficient of the integrand and of
// its integral times lcm(1 .. degree + 1) stays below 2^47 up to order 13.
#include "filter/legendre_prototype.h"

#include <cmath>
#include <numeric>

namespace zd {
namespace {

using Integers = std::vector<std::int64_t>;

std::int64_t Binomial(int n, int k) {
  std::int64_t c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

// P*_i(t) = sum_j (-1)^(i+j) C(i, j) C(i + j, j) t^j.
Integers ShiftedLegendre(int i) {
  Integers p(static_cast<std::size_t>(i) + 1);
  for (int j = 0; j <= i; ++j)
    p[j] = ((i + j) % 2 == 0 ? 1 : -1) * Binomial(i, j) * Binomial(i + j, j);
  return p;
}

}  // namespace

ExactPolynomial LegendreCharacteristic(FilterOrder n) {
  const bool odd = n % 2 == 1;
  const int k = odd ? (n - 1) / 2 : (n - 2) / 2;
  Integers v(static_cast<std::size_t>(k) + 1, 0);
  for (int i = 0; i <= k; ++i) {
    if (!odd && i % 2 != k % 2) continue;
    const Integers p = ShiftedLegendre(i);
    for (int j = 0; j <= i; ++j) v[j] += (2 * i + 1) * p[j];
  }
  // The integrand v^2 (odd n) or t v^2 (even n).
  const int shift = odd ? 0 : 1;
  Integers integrand(2 * v.size() - 1 + shift, 0);
  for (std::size_t a = 0; a < v.size(); ++a) {
    for (std::size_t b = 0; b < v.size(); ++b) integrand[a + b + shift] += v[a] * v[b];
  }
  std::int64_t common = 1;
  for (std::size_t j = 1; j <= integrand.size(); ++j)
    common = std::lcm(common, static_cast<std::int64_t>(j));
  ExactPolynomial l;
  l.numerators.assign(integrand.size() + 1, 0);
  for (std::size_t j = 0; j < integrand.size(); ++j) {
    l.numerators[j + 1] = integrand[j] * (common / static_cast<std::int64_t>(j + 1));
  }
  l.denominator = std::accumulate(l.numerators.begin(), l.numerators.end(), std::int64_t{0});
  std::int64_t divisor = l.denominator;
  for (std::int64_t c : l.numerators) divisor = std::gcd(divisor, c);
  for (std::int64_t& c : l.numerators) c /= divisor;
  l.denominator /= divisor;
  return l;
}

LadderSynthesis LegendreLadder(FilterOrder n, double edge_loss_db) {
  const long double eps2 = std::pow(10.0L, static_cast<long double>(edge_loss_db) / 10) - 1;
  const ExactPolynomial l = LegendreCharacteristic(n);
  std::vector<long double> a(l.numerators.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] =
        eps2 * static_cast<long double>(l.numerators[i]) / static_cast<long double>(l.denominator);
  }
  a[0] = 1.0L;
  return SynthesiseAllPoleLadder({a, {}, {}, {}, 1.0L, ReflectionZeros::kLeftHalfPlane});
}

LadderSynthesis LegendreLadder(FilterOrder n) {
  const ExactPolynomial l = LegendreCharacteristic(n);
  std::vector<long double> a(l.numerators.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = static_cast<long double>(l.numerators[i]) / static_cast<long double>(l.denominator);
  }
  a[0] = 1.0L;
  return SynthesiseAllPoleLadder({a, {}, {}, {}, 1.0L, ReflectionZeros::kLeftHalfPlane});
}

}  // namespace zd
