// The accepted values, and their ends found by bisecting the bit patterns of
// positive singles, which sort like the values.
#include "filter/entry_limits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "filter/analysis_settings.h"
#include "filter/ripple_range.h"

namespace zd {
namespace {

constexpr float kTypicalRipple = 1.0f;             // dB
constexpr float kTypicalSourceResistance = 50.0f;  // ohms

using SingleTest = std::function<bool(float)>;

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }
float Single(std::uint32_t bits) { return std::bit_cast<float>(bits); }

constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
constexpr float kLargest = std::numeric_limits<float>::max();

// For a test that fails below some single and holds from there up to good,
// which passes: that single.
float LowestPassing(const SingleTest& passes, float good) {
  if (passes(kSmallest)) return kSmallest;
  std::uint32_t low = Bits(kSmallest);
  std::uint32_t high = Bits(good);
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (passes(Single(middle))) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return Single(low);
}

// For a test that holds from good, which passes, up to some single and fails
// above it: that single.
float HighestPassing(const SingleTest& passes, float good) {
  if (passes(kLargest)) return kLargest;
  std::uint32_t low = Bits(good);
  std::uint32_t high = Bits(kLargest);
  while (low < high) {
    const std::uint32_t middle = low + (high - low + 1) / 2;
    if (passes(Single(middle))) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return Single(low);
}

std::optional<SingleRange> RangeAround(const SingleTest& accepted, float typical) {
  if (!accepted(typical)) return std::nullopt;
  return SingleRange{LowestPassing(accepted, typical), HighestPassing(accepted, typical)};
}

bool AllFinite(std::initializer_list<float> values) {
  for (float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

bool RippleIsAccepted(FilterOrder n, float ripple) {
  return ripple > 0.0f && RippleIsComputable(n, ripple);
}

bool SourceResistanceIsAccepted(float rs, FilterOrder n, const PrototypeTable& g) {
  return rs > 0.0f && SourceCurrentIsFinite(rs) && SourceResistanceIsUsable(rs, n, g);
}

bool CutoffFrequencyIsAccepted(float rs, float fc, FilterOrder n, const PrototypeTable& g) {
  return fc > 0.0f && AnalysisTimesAreFinite(fc) && LadderIsRepresentable(rs, fc, n, g);
}

std::optional<SingleRange> AcceptedRippleRange(FilterOrder n) {
  return RangeAround([n](float r) { return RippleIsAccepted(n, r); }, kTypicalRipple);
}

std::optional<SingleRange> AcceptedSourceResistanceRange(FilterOrder n, const PrototypeTable& g) {
  return RangeAround([n, &g](float rs) { return SourceResistanceIsAccepted(rs, n, g); },
                     kTypicalSourceResistance);
}

// The cutoff test is two tests of one direction each. The elements shrink as
// fc grows, and the times are 1/fc and its multiples: "every element finite"
// and "every time finite" hold from some fc up; "every element non-zero" and
// "the sweep's ends finite" hold up to some fc.
std::optional<SingleRange> AcceptedCutoffFrequencyRange(float rs, FilterOrder n,
                                                        const PrototypeTable& g) {
  const auto from_below = [&](float fc) {
    const AnalysisSettings s = DeriveAnalysisSettings(rs, fc);
    return CheckLadder(rs, fc, n, g).all_finite &&
           AllFinite({s.period, s.edge, s.pulse_width, s.tran_stop});
  };
  const auto from_above = [&](float fc) {
    const AnalysisSettings s = DeriveAnalysisSettings(rs, fc);
    return CheckLadder(rs, fc, n, g).all_non_zero && AllFinite({s.ac_start, s.ac_stop});
  };
  const SingleRange range{LowestPassing(from_below, kLargest),
                          HighestPassing(from_above, kSmallest)};
  if (range.lowest > range.highest) return std::nullopt;
  return range;
}

}  // namespace zd
