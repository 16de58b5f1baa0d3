// The coefficients of B(s) are integers below 2^63 up to order 13 and are
// built by the ratio of neighbouring coefficients, exactly; the half-power
// frequency is found by bisection of A on w^2 (A grows monotonically).
#include "filter/bessel_prototype.h"

#include <cmath>
#include <cstdint>

#include "filter/real_polynomial.h"

namespace zd {
namespace {

constexpr long double kHalfPower = 2.0L;  // A at the half-power point
constexpr int kBisectionSteps = 200;

// E(s) E(-s) at s = jw as a polynomial in w^2.
std::vector<long double> SquaredMagnitude(const std::vector<long double>& e) {
  std::vector<long double> mirrored = e;
  for (std::size_t i = 1; i < mirrored.size(); i += 2) mirrored[i] = -mirrored[i];
  const std::vector<long double> product = MultiplyPolynomials(e, mirrored);
  std::vector<long double> a;
  for (std::size_t i = 0; i < product.size(); i += 2) {
    a.push_back((i / 2) % 2 == 0 ? product[i] : -product[i]);
  }
  return a;
}

}  // namespace

std::vector<long double> ReverseBesselPolynomial(FilterOrder n) {
  // a_n = 1, a_(k-1) = a_k k (2n - k + 1) / (2 (n - k + 1)), each an integer.
  std::vector<std::int64_t> c(static_cast<std::size_t>(n) + 1, 1);
  for (int k = n; k >= 1; --k) c[k - 1] = c[k] * k * (2 * n - k + 1) / (2 * (n - k + 1));
  return {c.begin(), c.end()};
}

// E(s) = B(s) / B(0) on the frequency scale of the normalisation: for the
// half-power point at 1 rad/s, E(s w3) with w3^2 where A(w^2) = 2.
std::vector<long double> BesselDenominator(FilterOrder n, BesselNormalisation normalisation) {
  std::vector<long double> e = ReverseBesselPolynomial(n);
  const long double dc = e[0];
  for (long double& c : e) c /= dc;
  if (normalisation == BesselNormalisation::kDelay) return e;
  const std::vector<long double> a = SquaredMagnitude(e);
  long double low = 0.0L;
  long double high = 1.0L;
  while (EvaluatePolynomial(a, std::complex<long double>(high)).real() < kHalfPower) high *= 2;
  for (int i = 0; i < kBisectionSteps; ++i) {
    const long double mid = (low + high) / 2;
    if (mid == low || mid == high) break;
    (EvaluatePolynomial(a, std::complex<long double>(mid)).real() < kHalfPower ? low : high) = mid;
  }
  const long double w3 = std::sqrt((low + high) / 2);
  long double scale = 1.0L;
  for (long double& c : e) {
    c *= scale;
    scale *= w3;
  }
  return e;
}

std::vector<long double> BesselGainPolynomial(FilterOrder n, BesselNormalisation normalisation) {
  return SquaredMagnitude(BesselDenominator(n, normalisation));
}

namespace {

// B(s) and B'(s) by the three-term recurrence B_k = (2k - 1) B_(k-1) +
// s^2 B_(k-2) (B_0 = 1, B_1 = s + 1): near a root it keeps the digits that
// Horner's rule on the coefficients, which span thirteen decades at order
// 13, loses.
std::pair<std::complex<long double>, std::complex<long double>> BesselAt(
    FilterOrder n, std::complex<long double> s) {
  std::complex<long double> before = 1, value = s + 1.0L;
  std::complex<long double> before_slope = 0, slope = 1;
  if (n == 0) return {before, before_slope};
  for (int k = 2; k <= n; ++k) {
    const std::complex<long double> next =
        static_cast<long double>(2 * k - 1) * value + s * s * before;
    const std::complex<long double> next_slope =
        static_cast<long double>(2 * k - 1) * slope + 2.0L * s * before + s * s * before_slope;
    before = value;
    value = next;
    before_slope = slope;
    slope = next_slope;
  }
  return {value, slope};
}

constexpr int kPolishSteps = 8;

}  // namespace

LadderSynthesis BesselLadder(FilterOrder n, BesselNormalisation normalisation) {
  AllPoleGain gain;
  gain.denominator = BesselDenominator(n, normalisation);
  gain.a = SquaredMagnitude(gain.denominator);
  // The scale of the normalisation: E(s) = B(s w3) / B(0).
  const long double w3 =
      gain.denominator[1] /
      static_cast<long double>(ReverseBesselPolynomial(n)[1] / ReverseBesselPolynomial(n)[0]);
  for (std::complex<long double> p : PolynomialRoots(ReverseBesselPolynomial(n))) {
    for (int step = 0; step < kPolishSteps; ++step) {
      const auto [value, slope] = BesselAt(n, p);
      if (slope == 0.0L) break;
      p -= value / slope;
    }
    gain.poles.push_back(p / w3);
  }
  return SynthesiseAllPoleLadder(gain);
}

}  // namespace zd
