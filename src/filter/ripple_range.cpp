// Range tests by trial computation on copies of the design tables.
#include "filter/ripple_range.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "filter/analysis_settings.h"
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

namespace {

// Bisects the bit patterns of the positive floats for the lowest value at
// which `holds` turns true; `holds` is false below it and true from it up to
// `high`, where it must hold.
template <typename Predicate>
float LowestWhere(float high_value, Predicate holds) {
  std::uint32_t low = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::denorm_min());
  std::uint32_t high = std::bit_cast<std::uint32_t>(high_value);
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (holds(std::bit_cast<float>(middle))) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return std::bit_cast<float>(low);
}

// fc0 of SourceResistanceIsUsable; none when a load is infinite.
std::optional<float> LowestCutoffWithFiniteLadder(float rs, FilterOrder n, const PrototypeTable& g) {
  const float largest = std::numeric_limits<float>::max();
  if (!CheckLadder(rs, largest, n, g).all_finite) return std::nullopt;
  return LowestWhere(largest, [&](float fc) { return CheckLadder(rs, fc, n, g).all_finite; });
}

// Below 1 Hz only the times, which grow with the period, can overflow; so up
// to 1 Hz the cards are finite from one lowest cutoff on.
float LowestCutoffWithFiniteTimes() {
  static const float lowest = LowestWhere(1.0f, AnalysisTimesAreFinite);
  return lowest;
}

}  // namespace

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
  const std::optional<float> fc0 = LowestCutoffWithFiniteLadder(rs, n, g);
  return fc0 && LadderIsRepresentable(rs, *fc0, n, g);
}

bool DeckIsRepresentable(float rs, float fc, FilterOrder n, const PrototypeTable& g) {
  return LadderIsRepresentable(rs, fc, n, g) && SourceCurrentIsFinite(rs) &&
         AnalysisTimesAreFinite(fc);
}

// The analysis cards are finite for the cutoffs of one range [ta, tb] as well
// (analysis_settings.h), so the two ranges meet exactly when the deck is
// representable at the larger of their lower ends, max(fc0, ta).
bool SourceResistanceAllowsADeck(float rs, FilterOrder n, const PrototypeTable& g) {
  if (!SourceCurrentIsFinite(rs)) return false;
  const std::optional<float> fc0 = LowestCutoffWithFiniteLadder(rs, n, g);
  if (!fc0) return false;
  return DeckIsRepresentable(rs, std::max(*fc0, LowestCutoffWithFiniteTimes()), n, g);
}

}  // namespace zd
