// Range tests by trial computation on copies of the design tables.
#include "filter/ripple_range.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "filter/denormalized_ladder.h"
#include "filter/tchebychev_prototype.h"

namespace zd {

namespace {

bool IsFinitePositive(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

LadderCheck CheckLadder(float rs, float fc, FilterOrder n, const PrototypeTable& g) {
  ElementTable e{};
  DenormalizeLadder(rs, fc, n, g, e);
  LadderCheck check;
  for (int row = 0; row <= n + 1; ++row) {
    for (int column : {1, 2}) {
      const float v = e[row][column];
      check.all_finite = check.all_finite && std::isfinite(v);
      check.all_non_zero = check.all_non_zero && v != 0.0f;
    }
  }
  return check;
}

bool RippleIsComputable(FilterOrder n, float ripple) {
  PrototypeTable g{};
  TchebychevScratch scratch{};
  ComputeTchebychevPrototype(n, g, ripple, scratch);
  for (int k = 0; k <= n + 1; ++k) {
    if (!IsFinitePositive(g[k])) return false;
  }
  return true;
}

bool LadderIsRepresentable(float rs, float fc, FilterOrder n, const PrototypeTable& g) {
  const LadderCheck check = CheckLadder(rs, fc, n, g);
  return check.all_finite && check.all_non_zero;
}

// With g(k) > 0, omega grows with fc and KL = Rs/omega, KC = 1/(Rs omega) and
// every element value g(k) KL or g(k) KC shrink with it; rounding to single
// precision keeps that order (it never reverses two values). The loads do not
// depend on fc. So "all finite" holds for every fc from some lowest fc0 on,
// "all non-zero" for every fc up to some highest fc1, and a usable cutoff
// exists exactly when fc0 <= fc1, that is when the ladder at fc0 is
// representable. fc0 exists unless a load is infinite, which no fc cures: at
// the largest float omega overflows and every element is 0. Positive floats sort like their bit
// patterns, so fc0 is found exactly by bisecting the patterns.
bool SourceResistanceIsUsable(float rs, FilterOrder n, const PrototypeTable& g) {
  std::uint32_t low = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::denorm_min());
  std::uint32_t high = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max());
  if (!CheckLadder(rs, std::bit_cast<float>(high), n, g).all_finite) return false;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (CheckLadder(rs, std::bit_cast<float>(middle), n, g).all_finite) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return LadderIsRepresentable(rs, std::bit_cast<float>(low), n, g);
}

}  // namespace zd
