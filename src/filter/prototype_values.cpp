// The closed forms of the prototype values (Matthaei, Young and Jones,
// section 4.05), evaluated in double throughout.
#include "filter/prototype_values.h"

#include <cmath>
#include <numbers>

namespace zd {
namespace {

constexpr double kPi = std::numbers::pi;
// 40 / ln 10: beta = ln coth(ripple_db / kRippleDivisor).
const double kRippleDivisor = 40.0 / std::numbers::ln10;

double Pole(int k, int n) { return std::sin((2 * k - 1) * kPi / (2 * n)); }

}  // namespace

std::vector<double> ButterworthPrototypeValues(FilterOrder n) {
  std::vector<double> g(static_cast<std::size_t>(n) + 2, 1.0);
  for (int k = 1; k <= n; ++k) g[k] = 2.0 * Pole(k, n);
  return g;
}

std::vector<double> TchebychevPrototypeValues(FilterOrder n, double ripple_db) {
  std::vector<double> g(static_cast<std::size_t>(n) + 2, 1.0);
  const double beta = -std::log(std::tanh(ripple_db / kRippleDivisor));
  const double gamma = std::sinh(beta / (2 * n));
  g[1] = 2.0 * Pole(1, n) / gamma;
  for (int k = 2; k <= n; ++k) {
    const double s = std::sin((k - 1) * kPi / n);
    const double b = gamma * gamma + s * s;
    g[k] = 4.0 * Pole(k - 1, n) * Pole(k, n) / (b * g[k - 1]);
  }
  if (n % 2 == 0) {
    const double t = std::tanh(beta / 4.0);
    g[n + 1] = t * t;
  }
  return g;
}

std::vector<double> PrototypeValues(FilterFamily family, FilterOrder n, double ripple_db) {
  return family == FilterFamily::kButterworth ? ButterworthPrototypeValues(n)
                                              : TchebychevPrototypeValues(n, ripple_db);
}

}  // namespace zd
