// The mask's figures of nominal ladders of every band against the closed
// forms of their families: the passband loss at the edges, the loss at fs
// and its geometric mirror, and the match of a lossless ladder, |S11|^2 =
// 1 - |S21|^2; and a limit just either side of a figure passing or failing.
#include "filter/yield_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "filter/frequency_grid.h"
#include "filter/ladder_analysis.h"
#include "filter/ladder_design.h"
#include "support/family_loss.h"

namespace zd {
namespace {

using enum BandKind;
constexpr double kToleranceDb = 2e-3;  // the low-pass values are stored singles
constexpr int kPoints = 201;

struct MaskCase {
  std::string name;
  FilterBand band;
  double fs_hz;
  double prototype_fs;  // where fs lies on the prototype's axis
  double from_hz, to_hz;
};

std::vector<MaskCase> Cases() {
  const FilterBand bp = BandFromEdges(kBandPass, 1e6, 2e6);
  const FilterBand bs = BandFromEdges(kBandStop, 3e3, 30e3);
  const double bs_fs = 8e3;
  return {
      {"low-pass", LowPassBand(1e6), 2e6, 2.0, 1e4, 1e7},
      {"high-pass", HighPassBand(1e6), 0.4e6, 2.5, 1e4, 1e8},
      // (f^2 - f0^2) / (f bw) at fs = 3.5 MHz: (12.25 - 2) / 3.5.
      {"band-pass", bp, 3.5e6, (12.25 - 2.0) / 3.5, 1e5, 2e7},
      // bw f / |f^2 - f0^2| at 8 kHz: 27 * 8 / |64 - 90|.
      {"band-stop", bs, bs_fs, 27.0 * 8.0 / 26.0, 100.0, 1e6},
  };
}

struct Swept {
  MaskSweep sweep;
  std::vector<double> gain, match;
};

Swept Sweep(const Ladder& ladder, const FilterBand& band, const YieldMask& mask, double from,
            double to) {
  Swept s;
  s.sweep =
      BuildMaskSweep(band, mask, FrequencyGrid(from, to, kPoints, FrequencyScale::kLogarithmic));
  for (const MaskFrequency& f : s.sweep.frequencies) {
    const ResponsePoint p = AnalyzeLadderAt(ladder, f.hz);
    s.gain.push_back(p.gain_db);
    s.match.push_back(p.return_loss_db);
  }
  return s;
}

TEST(YieldMask, FiguresOfNominalLaddersFollowTheClosedForms) {
  constexpr int kOrder = 5;
  constexpr double kRipple = 0.5;
  for (const MaskCase& c : Cases()) {
    for (FilterFamily family : {FilterFamily::kButterworth, FilterFamily::kTchebychev}) {
      const bool butterworth = family == FilterFamily::kButterworth;
      const Ladder ladder = DesignLadder({family, kOrder, butterworth ? 0.0 : kRipple,
                                          LadderForm::kShuntCapacitorInput, 50.0, c.band});
      const YieldMask mask{1.0, c.fs_hz, 30.0, 5.0};
      const Swept s = Sweep(ladder, c.band, mask, c.from_hz, c.to_hz);
      const MaskFigures f = EvaluateMask(mask, s.sweep.frequencies, s.gain, s.match);
      const auto loss = [&](double w) {
        return butterworth ? testing::ButterworthLossDb(kOrder, w)
                           : testing::TchebychevLossDb(kOrder, kRipple, w);
      };
      const std::string label = c.name + (butterworth ? " Butterworth" : " Tchebychev");
      // The largest passband loss is at the edges (3.0103 dB) for
      // Butterworth, the ripple for Tchebychev, whose least loss is 0.
      const double worst = butterworth ? loss(1.0) : kRipple;
      EXPECT_NEAR(f.worst_passband_loss_db, worst, kToleranceDb) << label;
      EXPECT_NEAR(f.passband_ripple_db, worst, kToleranceDb) << label;
      // The loss rises monotonically beyond fs: its least is at fs (and its
      // mirror, where the band has one, lies on the same prototype figure).
      EXPECT_NEAR(f.loss_at_stopband_edge_db, loss(c.prototype_fs), kToleranceDb) << label;
      EXPECT_NEAR(f.least_stopband_loss_db, loss(c.prototype_fs), kToleranceDb) << label;
      // At the edge of a Butterworth passband half the power comes back:
      // 3.0103 dB of return loss; at a Tchebychev ripple peak
      // -10 log10(1 - 10^(-ripple/10)).
      const double match = butterworth ? 10.0 * std::log10(2.0)
                                       : -10.0 * std::log10(1.0 - std::pow(10.0, -kRipple / 10.0));
      EXPECT_NEAR(f.least_return_loss_db, match, 0.01) << label;
      const double margin = std::min({1.0 - worst, loss(c.prototype_fs) - 30.0, match - 5.0});
      EXPECT_NEAR(f.margin_db, margin, kToleranceDb) << label;
      EXPECT_EQ(f.passes, margin >= 0.0) << label;
    }
  }
}

TEST(YieldMask, TheEdgesArePointsOfTheSweepAndTheGridIsKept) {
  const FilterBand band = BandFromEdges(kBandPass, 1e6, 2e6);
  const YieldMask mask{1.0, 3.5e6, 30.0, std::nullopt};
  const std::vector<double> grid = FrequencyGrid(1e5, 2e7, 11, FrequencyScale::kLogarithmic);
  const MaskSweep s = BuildMaskSweep(band, mask, grid);
  // f1, f2, fs and 2e12 / 3.5e6 added to the 11 points.
  ASSERT_EQ(s.frequencies.size(), 15u);
  for (std::size_t g = 0; g < grid.size(); ++g)
    EXPECT_EQ(s.frequencies[s.grid_index[g]].hz, grid[g]);
  int edges = 0;
  for (std::size_t k = 0; k < s.frequencies.size(); ++k) {
    const MaskFrequency& f = s.frequencies[k];
    if (k > 0) {
      EXPECT_LT(s.frequencies[k - 1].hz, f.hz);
    }
    EXPECT_EQ(f.passband, f.hz >= 1e6 && f.hz <= 2e6) << f.hz;
    const double mirror = 2e12 / 3.5e6;
    EXPECT_EQ(f.stopband, f.hz >= 3.5e6 || f.hz <= mirror) << f.hz;
    edges += f.stopband_edge ? 1 : 0;
  }
  EXPECT_EQ(edges, 2);
}

TEST(YieldMask, ALimitJustBeyondAFigureFails) {
  const FilterBand band = LowPassBand(1e6);
  const Ladder ladder = DesignLadder(
      {FilterFamily::kButterworth, 5, 0.0, LadderForm::kShuntCapacitorInput, 50.0, band});
  YieldMask mask{3.1, 2e6, 30.0, 2.9};
  const Swept s = Sweep(ladder, band, mask, 1e4, 1e7);
  const MaskFigures nominal = EvaluateMask(mask, s.sweep.frequencies, s.gain, s.match);
  ASSERT_TRUE(nominal.passes);
  const double stop = nominal.least_stopband_loss_db;
  const struct {
    const char* name;
    YieldMask mask;
    MarginTerm term;
  } cases[] = {
      {"passband",
       {nominal.worst_passband_loss_db - 1e-9, 2e6, 30.0, 2.9},
       MarginTerm::kPassbandLoss},
      {"stopband", {3.1, 2e6, stop + 1e-9, 2.9}, MarginTerm::kStopbandLoss},
      {"match", {3.1, 2e6, 30.0, nominal.least_return_loss_db + 1e-9}, MarginTerm::kReturnLoss},
  };
  for (const auto& c : cases) {
    const MaskFigures f = EvaluateMask(c.mask, s.sweep.frequencies, s.gain, s.match);
    EXPECT_FALSE(f.passes) << c.name;
    EXPECT_EQ(f.margin_term, c.term) << c.name;
    EXPECT_NEAR(f.margin_db, -1e-9, 1e-12) << c.name;
  }
}

TEST(YieldMask, APointThatCannotBeAnalysedFails) {
  const std::vector<MaskFrequency> frequencies = {{1.0, true, false, false},
                                                  {2.0, false, true, true}};
  const MaskFigures f = EvaluateMask({1.0, 2.0, 30.0, std::nullopt}, frequencies,
                                     {-0.1, std::nan("")}, {20.0, std::nan("")});
  EXPECT_FALSE(f.passes);
  EXPECT_TRUE(std::isnan(f.margin_db));
}

TEST(YieldMask, FaultsAreFoundForEveryBand) {
  const FilterBand lp = LowPassBand(1e6), hp = HighPassBand(1e6);
  const FilterBand bp = BandFromEdges(kBandPass, 1e6, 2e6), bs = BandFromEdges(kBandStop, 1e6, 2e6);
  using enum MaskFault;
  const struct {
    FilterBand band;
    YieldMask mask;
    std::optional<MaskFault> fault;
  } cases[] = {
      {lp, {1.0, 2e6, 40.0, std::nullopt}, std::nullopt},
      {lp, {1.0, 0.9e6, 40.0, std::nullopt}, kStopbandEdgeInPassband},
      {lp, {1.0, 1e6, 40.0, std::nullopt}, kStopbandEdgeInPassband},
      {hp, {1.0, 0.5e6, 40.0, std::nullopt}, std::nullopt},
      {hp, {1.0, 2e6, 40.0, std::nullopt}, kStopbandEdgeInPassband},
      {bp, {1.0, 3e6, 40.0, std::nullopt}, std::nullopt},
      {bp, {1.0, 0.5e6, 40.0, std::nullopt}, std::nullopt},  // below the band
      {bp, {1.0, 1.5e6, 40.0, std::nullopt}, kStopbandEdgeInPassband},
      {bs, {1.0, 1.5e6, 40.0, std::nullopt}, std::nullopt},
      {bs, {1.0, 3e6, 40.0, std::nullopt}, kStopbandEdgeInPassband},
      {lp, {1.0, 0.0, 40.0, std::nullopt}, kStopbandEdgeNotPositive},
      {lp, {1.0, INFINITY, 40.0, std::nullopt}, kStopbandEdgeNotPositive},
      {lp, {0.0, 2e6, 40.0, std::nullopt}, kLimitNotPositive},
      {lp, {1.0, 2e6, -3.0, std::nullopt}, kLimitNotPositive},
      {lp, {1.0, 2e6, 40.0, -1.0}, kLimitNotPositive},
      {lp, {1.0, 2e6, 40.0, 0.0}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindMaskFault(c.band, c.mask), c.fault)
        << int(c.band.kind) << " fs " << c.mask.stopband_hz;
  }
}

}  // namespace
}  // namespace zd
