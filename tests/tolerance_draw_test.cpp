// The draws of part values: keyed by (seed, trial, part) alone, within the
// tolerance, with the spread of the distribution asked for, and a part
// keeping its Q when its value moves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "filter/ladder_design.h"
#include "filter/realised_model_ladder.h"
#include "filter/tolerance.h"

namespace zd {
namespace {

constexpr int kDraws = 20000;
constexpr double kTolerance = 0.05;

struct Moments {
  double mean = 0.0;
  double deviation = 0.0;
  double largest = 0.0;
};

Moments MomentsOf(std::uint64_t seed, std::uint64_t part, ToleranceDistribution distribution) {
  double sum = 0.0, squares = 0.0, largest = 0.0;
  for (int t = 0; t < kDraws; ++t) {
    const double x = DrawPartFactor(seed, t, part, kTolerance, distribution) - 1.0;
    sum += x;
    squares += x * x;
    largest = std::max(largest, std::abs(x));
  }
  const double mean = sum / kDraws;
  return {mean, std::sqrt(squares / kDraws - mean * mean), largest};
}

TEST(ToleranceDraws, GaussianHasSigmaAThirdOfTheToleranceCutAtTheTolerance) {
  // A normal cut at +-3 sigma keeps a deviation of sigma sqrt(1 - 6 phi(3) /
  // (2 Phi(3) - 1)) = 0.98658 sigma.
  constexpr double kCutDeviation = 0.98658;
  const Moments m = MomentsOf(7, 3, ToleranceDistribution::kGaussian);
  EXPECT_NEAR(m.deviation, kCutDeviation * kTolerance / 3.0, 0.02 * kTolerance / 3.0);
  EXPECT_NEAR(m.mean, 0.0, 4.0 * kTolerance / 3.0 / std::sqrt(kDraws));
  EXPECT_LE(m.largest, kTolerance);
  // Some draws come near the tolerance: it is not a narrower distribution.
  EXPECT_GT(m.largest, 0.8 * kTolerance);
}

TEST(ToleranceDraws, UniformFillsTheTolerance) {
  const Moments m = MomentsOf(7, 3, ToleranceDistribution::kUniform);
  EXPECT_NEAR(m.deviation, kTolerance / std::sqrt(3.0), 0.02 * kTolerance / std::sqrt(3.0));
  EXPECT_LE(m.largest, kTolerance);
  EXPECT_GT(m.largest, 0.999 * kTolerance);
}

TEST(ToleranceDraws, PartsTrialsAndSeedsAreIndependent) {
  // The sample correlation of two parts' draws over the trials, and of the
  // same part under two seeds: about 1/sqrt(N) when independent.
  const auto correlation = [](auto first, auto second) {
    double xy = 0.0, xx = 0.0, yy = 0.0;
    for (int t = 0; t < kDraws; ++t) {
      const double x = first(t) - 1.0, y = second(t) - 1.0;
      xy += x * y;
      xx += x * x;
      yy += y * y;
    }
    return xy / std::sqrt(xx * yy);
  };
  const auto draw = [](std::uint64_t seed, std::uint64_t part) {
    return [=](int t) {
      return DrawPartFactor(seed, t, part, kTolerance, ToleranceDistribution::kGaussian);
    };
  };
  const double bound = 4.0 / std::sqrt(kDraws);
  EXPECT_LT(std::abs(correlation(draw(1, 0), draw(1, 1))), bound);
  EXPECT_LT(std::abs(correlation(draw(1, 0), draw(2, 0))), bound);
  // Neighbouring trials of a part are not correlated either.
  EXPECT_LT(std::abs(correlation(draw(1, 0), [&](int t) { return draw(1, 0)(t + 1); })), bound);
  // Every draw of a run differs from every other one.
  std::set<double> seen;
  for (int t = 0; t < 1000; ++t) seen.insert(draw(1, 0)(t));
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(ToleranceDraws, UsableTolerancesAreFromNoneUpToAHundredPercent) {
  for (double p : {0.0, 1.0, 5.0, 99.9}) EXPECT_TRUE(IsUsableTolerancePercent(p)) << p;
  for (double p : {-0.1, 100.0, 250.0, std::nan("")})
    EXPECT_FALSE(IsUsableTolerancePercent(p)) << p;
}

TEST(ToleranceDraws, NoToleranceKeepsTheValue) {
  EXPECT_EQ(DrawPartFactor(1, 2, 3, 0.0, ToleranceDistribution::kGaussian), 1.0);
}

TEST(ToleranceDraws, ATrialsLadderScalesEachPartAndKeepsItsQ) {
  PartChoice parts;
  parts.inductor_q = 80.0f;
  parts.capacitor_q = 400.0f;
  const FilterBand band = BandFromCentre(BandKind::kBandPass, 7.1e6, 400e3);
  const Ladder nominal = DesignLadder(
      {FilterFamily::kTchebychev, 3, 0.5, LadderForm::kShuntCapacitorInput, 50.0, band});
  const double w0 = 2.0 * std::numbers::pi * ReferenceFrequencyHz(band);
  const Ladder bought = RealiseModelLadder(nominal, parts, ReferenceFrequencyHz(band));
  const std::vector<PartIndex> index = LadderParts(bought);
  ASSERT_EQ(index.size(), 6u);
  const std::vector<double> tolerances(index.size(), 0.1);
  const Ladder drawn =
      DrawTrialLadder(bought, index, tolerances, 11, 5, ToleranceDistribution::kUniform);
  for (std::size_t i = 0; i < index.size(); ++i) {
    const LadderElement& was = bought.arms[index[i].arm].elements[index[i].element];
    const LadderElement& is = drawn.arms[index[i].arm].elements[index[i].element];
    EXPECT_DOUBLE_EQ(is.value / was.value,
                     DrawPartFactor(11, 5, i, 0.1, ToleranceDistribution::kUniform));
    // Q = w0 L / r for an inductor, w0 C R for a capacitor.
    const double q = is.kind == ElementKind::kInductor ? w0 * is.value / is.loss_ohms
                                                       : w0 * is.value * is.loss_ohms;
    EXPECT_NEAR(q, is.kind == ElementKind::kInductor ? 80.0 : 400.0, 1e-9 * q) << is.name;
  }
}

}  // namespace
}  // namespace zd
