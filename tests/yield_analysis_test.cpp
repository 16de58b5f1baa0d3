// The Monte Carlo yield: the Wilson interval against its formula and
// Newcombe's published values, the percentile definition against numpy's,
// the envelope and the figure spreads against a direct sort of trials drawn
// and analysed one by one, and the same results on one thread and on four.
#include "filter/yield_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "filter/frequency_grid.h"
#include "filter/ladder_analysis.h"
#include "filter/ladder_design.h"
#include "filter/realised_model_ladder.h"

namespace zd {
namespace {

// Newcombe, "Two-sided confidence intervals for the single proportion:
// comparison of seven methods", Statistics in Medicine 17 (1998), table II,
// the score method without continuity correction, to four places.
TEST(WilsonInterval, MatchesPublishedValues) {
  const struct {
    int k, n;
    double lower, upper;
  } cases[] = {{81, 263, 0.2553, 0.3662},
               {15, 148, 0.0624, 0.1605},
               {0, 20, 0.0, 0.1611},
               {1, 29, 0.0061, 0.1718}};
  for (const auto& c : cases) {
    const Interval i = WilsonInterval(c.k, c.n);
    EXPECT_NEAR(i.lower, c.lower, 5e-5) << c.k << "/" << c.n;
    EXPECT_NEAR(i.upper, c.upper, 5e-5) << c.k << "/" << c.n;
  }
}

TEST(WilsonInterval, FollowsItsFormula) {
  // The interval's ends are the roots in P of (p - P)^2 = z^2 P (1 - P) / n.
  constexpr double z = 1.959963984540054;
  for (const auto& [k, n] : {std::pair{1, 10}, {500, 1000}, {997, 1000}, {10000, 10000}}) {
    const Interval i = WilsonInterval(k, n);
    const double p = static_cast<double>(k) / n;
    for (double end : {i.lower, i.upper}) {
      if (end == 1.0 && k == n) continue;  // the upper end of all successes is 1
      EXPECT_NEAR((p - end) * (p - end), z * z * end * (1.0 - end) / n, 1e-14) << k << "/" << n;
    }
    EXPECT_LT(i.lower, p + 1e-15);
    EXPECT_GT(i.upper, p - 1e-15);
  }
  // All successes: (n / (n + z^2), 1).
  EXPECT_NEAR(WilsonInterval(50, 50).lower, 50.0 / (50.0 + z * z), 1e-15);
  EXPECT_EQ(WilsonInterval(50, 50).upper, 1.0);
}

TEST(Percentiles, AreNumpysLinearInterpolation) {
  // numpy.percentile([1, 2, 3, 4], [0, 5, 50, 95, 100]) and of [3, 1, 2].
  const Spread four = SpreadOf({4.0, 1.0, 3.0, 2.0});
  EXPECT_DOUBLE_EQ(four.minimum, 1.0);
  EXPECT_DOUBLE_EQ(four.p5, 1.15);
  EXPECT_DOUBLE_EQ(four.median, 2.5);
  EXPECT_DOUBLE_EQ(four.p95, 3.85);
  EXPECT_DOUBLE_EQ(four.maximum, 4.0);
  const Spread three = SpreadOf({3.0, std::nan(""), 1.0, 2.0});  // a NaN is left out
  EXPECT_DOUBLE_EQ(three.p5, 1.1);
  EXPECT_DOUBLE_EQ(three.median, 2.0);
  EXPECT_DOUBLE_EQ(three.p95, 2.9);
  EXPECT_TRUE(std::isnan(SpreadOf({}).median));
}

struct BoughtLowPass {
  FilterBand band = LowPassBand(1e6);
  Ladder ladder;
  YieldMask mask{0.6, 2e6, 33.0, std::nullopt};
  std::vector<double> grid = FrequencyGrid(1e5, 1e7, 41, FrequencyScale::kLogarithmic);
  PartTolerance tolerance{5.0, 10.0};

  BoughtLowPass() {
    PartChoice parts;
    parts.capacitor_series = ESeries::kE96;
    parts.inductor_q = 100.0f;
    ladder = RealiseModelLadder(DesignLadder({FilterFamily::kTchebychev, 5, 0.1,
                                              LadderForm::kShuntCapacitorInput, 50.0, band}),
                                parts, band.cutoff_hz);
  }
};

// The percentile p of values by sorting them and interpolating (numpy's rule).
double DirectPercentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const double h = (values.size() - 1) * p / 100.0;
  const std::size_t i = static_cast<std::size_t>(h);
  if (i + 1 >= values.size()) return values.back();
  return values[i] + (h - i) * (values[i + 1] - values[i]);
}

TEST(YieldAnalysis, EnvelopeAndFiguresAreTheSortedTrials) {
  const BoughtLowPass s;
  YieldSettings settings;
  // 300 trials: the ranks of 5 %, the median and 95 % (14.95, 149.5 and
  // 284.05) fall between two trials, so the interpolation is seen.
  settings.trials = 300;
  const YieldResult r = AnalyzeYield(s.ladder, s.band, s.mask, s.grid, s.tolerance, settings);
  ASSERT_EQ(r.trials.size(), 300u);
  ASSERT_EQ(r.envelope.size(), s.grid.size());

  // Each trial drawn and analysed by itself, at every grid point and at the
  // mask's points.
  const std::vector<PartIndex> parts = LadderParts(s.ladder);
  const std::vector<double> fractions = PartToleranceFractions(s.ladder, s.tolerance);
  std::vector<std::vector<double>> gains(s.grid.size());
  int passed = 0;
  std::vector<double> ripple;
  for (int t = 0; t < settings.trials; ++t) {
    const Ladder drawn =
        DrawTrialLadder(s.ladder, parts, fractions, settings.seed, t, settings.distribution);
    for (std::size_t g = 0; g < s.grid.size(); ++g) {
      gains[g].push_back(AnalyzeLadderAt(drawn, s.grid[g]).gain_db);
    }
    double most = 0.0, least = 1e9, stop = 1e9;
    for (const MaskFrequency& f : r.sweep.frequencies) {
      const double loss = -AnalyzeLadderAt(drawn, f.hz).gain_db;
      if (f.hz <= s.band.cutoff_hz) {
        most = std::max(most, loss);
        least = std::min(least, loss);
      }
      if (f.hz >= s.mask.stopband_hz) stop = std::min(stop, loss);
    }
    ripple.push_back(most - least);
    const bool passes = most <= s.mask.passband_loss_db && stop >= s.mask.stopband_loss_db;
    EXPECT_EQ(r.trials[t].passes, passes) << "trial " << t;
    passed += passes;
  }
  EXPECT_EQ(r.passed, passed);
  // The case is chosen to be neither all nor nothing.
  EXPECT_GT(passed, 30);
  EXPECT_LT(passed, 270);
  EXPECT_DOUBLE_EQ(r.yield, passed / 300.0);

  for (std::size_t g = 0; g < s.grid.size(); ++g) {
    const Spread& e = r.envelope[g].gain_db;
    EXPECT_EQ(r.envelope[g].frequency_hz, s.grid[g]);
    EXPECT_DOUBLE_EQ(e.minimum, *std::min_element(gains[g].begin(), gains[g].end()));
    EXPECT_DOUBLE_EQ(e.maximum, *std::max_element(gains[g].begin(), gains[g].end()));
    EXPECT_DOUBLE_EQ(e.p5, DirectPercentile(gains[g], 5.0)) << g;
    EXPECT_DOUBLE_EQ(e.median, DirectPercentile(gains[g], 50.0)) << g;
    EXPECT_DOUBLE_EQ(e.p95, DirectPercentile(gains[g], 95.0)) << g;
  }
  const Spread& r_ripple = r.figures[int(MaskFigure::kPassbandRipple)];
  EXPECT_NEAR(r_ripple.p5, DirectPercentile(ripple, 5.0), 1e-12);
  EXPECT_NEAR(r_ripple.median, DirectPercentile(ripple, 50.0), 1e-12);
  EXPECT_NEAR(r_ripple.p95, DirectPercentile(ripple, 95.0), 1e-12);
}

TEST(YieldAnalysis, OneThreadAndFourGiveTheSameResults) {
  const BoughtLowPass s;
  YieldSettings settings;
  settings.trials = 400;
  settings.threads = 1;
  const YieldResult one = AnalyzeYield(s.ladder, s.band, s.mask, s.grid, s.tolerance, settings);
  settings.threads = 4;
  const YieldResult four = AnalyzeYield(s.ladder, s.band, s.mask, s.grid, s.tolerance, settings);
  ASSERT_EQ(one.trials.size(), four.trials.size());
  EXPECT_EQ(one.passed, four.passed);
  for (std::size_t t = 0; t < one.trials.size(); ++t) {
    for (int k = 0; k < kMaskFigureCount; ++k) {
      // Bit for bit (a NaN figure equals a NaN).
      const double a = FigureValue(one.trials[t], MaskFigure(k));
      const double b = FigureValue(four.trials[t], MaskFigure(k));
      EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << t << " " << k;
    }
  }
  for (std::size_t g = 0; g < one.envelope.size(); ++g) {
    EXPECT_EQ(one.envelope[g].gain_db.p5, four.envelope[g].gain_db.p5);
    EXPECT_EQ(one.envelope[g].gain_db.p95, four.envelope[g].gain_db.p95);
  }
  // Another seed draws other parts.
  settings.seed += 1;
  const YieldResult other = AnalyzeYield(s.ladder, s.band, s.mask, s.grid, s.tolerance, settings);
  EXPECT_NE(other.trials[0].worst_passband_loss_db, one.trials[0].worst_passband_loss_db);
}

TEST(YieldAnalysis, WithoutToleranceEveryTrialIsTheNominalLadder) {
  const BoughtLowPass s;
  YieldSettings settings;
  settings.trials = 20;
  const YieldResult r =
      AnalyzeYield(s.ladder, s.band, s.mask, s.grid, PartTolerance{0.0, 0.0}, settings);
  ASSERT_TRUE(r.nominal.passes);
  EXPECT_EQ(r.passed, 20);
  EXPECT_EQ(r.yield, 1.0);
  for (const MaskFigures& f : r.trials) EXPECT_EQ(f.margin_db, r.nominal.margin_db);
  EXPECT_EQ(r.envelope[7].gain_db.minimum, r.envelope[7].gain_db.maximum);
}

TEST(YieldAnalysis, RefusesTolerancesThatAreNotOnePerPart) {
  const BoughtLowPass s;
  EXPECT_THROW(AnalyzeYield(s.ladder, s.band, s.mask, s.grid, std::vector<double>(2, 0.05), {}),
               std::invalid_argument);
}

}  // namespace
}  // namespace zd
