// The Tchebychev prototype. x, y, beta, gamma, h and every scratch and table
// slot are single-precision stores; each expression between two stores runs in
// double. Keeping the intermediates in double instead would change the last
// shown digit of about half the coefficients, so the stores are deliberate.
// The squares are products rather than pow(v, 2): the product is correctly
// rounded on every library, pow only nearly so.
#include "filter/tchebychev_prototype.h"

#include <cmath>

namespace zd {

namespace {
constexpr float kRippleDivisor = 17.37f;
constexpr float kOne = 1.0f;
constexpr float kTwo = 2.0f;
constexpr float kFour = 4.0f;
constexpr float kZero = 0.0f;
constexpr double kPi = 3.14159265;

// tanh of the exponent whose exponential is x, formed from the stored x.
double TanhFromExp(float x) {
  const double inverse = kOne / static_cast<double>(x);
  return (x - inverse) / (inverse + x);
}
}  // namespace

void ComputeTchebychevPrototype(FilterOrder n, PrototypeTable& g, float ripple,
                                TchebychevScratch& scratch) {
  const double two_n = static_cast<double>(2 * n);

  float x = static_cast<float>(static_cast<double>(ripple) / kRippleDivisor);
  x = static_cast<float>(std::exp(static_cast<double>(x)));
  float y = static_cast<float>(TanhFromExp(x));
  const float beta = static_cast<float>(std::log(kOne / static_cast<double>(y)));
  x = static_cast<float>(beta / two_n);
  x = static_cast<float>(std::exp(static_cast<double>(x)));
  const float gamma = static_cast<float>((x - kOne / static_cast<double>(x)) / kTwo);

  auto& a = scratch.a;
  auto& b = scratch.b;
  for (int k = 1; k <= n; ++k) {
    const double s = std::sin(static_cast<double>(k) * kPi / n);
    b[k] = static_cast<float>(static_cast<double>(gamma) * gamma + s * s);
    a[k] = static_cast<float>(std::sin((static_cast<double>(2 * k - 1) * kPi) * (kOne / two_n)));
  }

  g[1] = static_cast<float>(static_cast<double>(a[1]) * kTwo / gamma);
  for (int k = 2; k <= n; ++k) {
    g[k] = static_cast<float>((static_cast<double>(a[k - 1]) * kFour * a[k]) /
                              (static_cast<double>(b[k - 1]) * g[k - 1]));
  }

  const float h = static_cast<float>(static_cast<double>(n) / kTwo);
  if (static_cast<double>(h) - std::trunc(static_cast<double>(h)) == kZero) {
    x = static_cast<float>(static_cast<double>(beta) / kFour);
    x = static_cast<float>(std::exp(static_cast<double>(x)));
    y = static_cast<float>(TanhFromExp(x));
    g[n + 1] = static_cast<float>(static_cast<double>(y) * y);
  } else {
    g[n + 1] = kOne;
  }
  g[0] = kOne;
}

}  // namespace zd
