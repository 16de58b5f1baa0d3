// Denormalisation. omega, KL and KC are single-precision stores, like every
// element value; the 2 pi is the stored double 6.2831853.
#include "filter/denormalized_ladder.h"

#include <utility>

namespace zd {

namespace {
constexpr double kTwoPi = 6.2831853;
constexpr float kOne = 1.0f;
constexpr int kShuntInput = 1;
constexpr int kSeriesInput = 2;
}  // namespace

float CutoffOmega(float fc) { return static_cast<float>(fc * kTwoPi); }

void DenormalizeLadder(float rs, float fc, FilterOrder n, const PrototypeTable& g,
                       ElementTable& e) {
  const double r = rs;
  const float omega = CutoffOmega(fc);
  const float kl = static_cast<float>(r / omega);
  const float kc = static_cast<float>(kOne / (r * omega));

  e[0][kShuntInput] = static_cast<float>(g[0] * r);
  e[0][kSeriesInput] = static_cast<float>(g[0] * r);
  e[n + 1][kShuntInput] = static_cast<float>(g[n + 1] * r);
  e[n + 1][kSeriesInput] = static_cast<float>(r / g[n + 1]);
  for (int k = 1; k <= n; ++k) {
    e[k][kShuntInput] = static_cast<float>(static_cast<double>(g[k]) * kc);
  }
  for (int k = 1; k <= n; ++k) {
    e[k][kSeriesInput] = static_cast<float>(static_cast<double>(g[k]) * kl);
  }
  // Each ladder alternates: after the exchange column 1 reads C, L, C, ...
  // and column 2 reads L, C, L, ... from row 1.
  for (int k = 2; k <= n; k += 2) {
    std::swap(e[k][kShuntInput], e[k][kSeriesInput]);
  }
}

}  // namespace zd
