// The Butterworth prototype. The stored values depend on the stored constant
// 3.14159265 and on rounding each coefficient once to single precision; the
// angle itself is never stored, so it stays in double.
#include "filter/butterworth_prototype.h"

#include <cmath>

namespace zd {

namespace {
constexpr float kOne = 1.0f;
constexpr float kTwo = 2.0f;
constexpr double kPi = 3.14159265;
constexpr double kFinalFactor = 2.0;
}  // namespace

void ComputeButterworthPrototype(FilterOrder n, PrototypeTable& g) {
  for (int k = 1; k <= n; ++k) {
    double t = static_cast<double>(k) * kTwo;
    t = t - kOne;
    t = t * kPi;
    const double r = kOne / (static_cast<double>(n) * kTwo);
    const double angle = t * r;
    g[k] = static_cast<float>(std::sin(angle) * kFinalFactor);
  }
  g[0] = kOne;
  g[n + 1] = kOne;
}

}  // namespace zd
