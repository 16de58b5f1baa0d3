// The exact slopes of the gain and the match with respect to each part
// against central differences of the chain analysis, for ladders of every
// band and arm shape with lossy parts; the figures' changes per percent and
// their ranking against central differences of the figures themselves; and
// the yield of a part at 1 % against the yield of that tolerance set by hand.
#include "filter/sensitivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "filter/frequency_grid.h"
#include "filter/ladder_analysis.h"
#include "filter/ladder_design.h"
#include "filter/realised_model_ladder.h"

namespace zd {
namespace {

using enum BandKind;
constexpr double kStep = 1e-6;  // the relative change of a part's value
constexpr double kRelative = 1e-4;
// Each analysed figure carries roundings of a few 1e-15 dB (more where a
// return loss near 0 dB comes from a reflection next to 1), and the
// difference quotient divides them by the step: it is good to about this
// many dB per unit of ln value on top of its relative error.
constexpr double kDifferenceRounding = 5e-9;

PartChoice Lossy() {
  PartChoice p;
  p.capacitor_series = ESeries::kE24;
  p.inductor_series = ESeries::kE12;
  p.inductor_q = 90.0f;
  p.capacitor_q = 500.0f;
  return p;
}

struct LadderCase {
  std::string name;
  FilterBand band;
  Ladder ladder;
};

// Both four-element arm shapes, built by hand: a series arm of (LA CA in
// series) in series with (LB || CB), and a shunt arm of (LA CA in series) in
// parallel with (LB || CB), between shunt capacitors.
Ladder FourElementLadder() {
  Ladder l;
  l.source_resistance = 50.0;
  l.load_resistance = 75.0;
  const auto element = [](ElementKind kind, double value, ArmPart part, double loss) {
    LadderElement e = MakeLadderElement(kind, value, 0, part);
    e.loss_ohms = loss;
    return e;
  };
  using enum ElementKind;
  using enum ArmPart;
  l.arms.push_back(
      {ArmPlacement::kShunt, ArmShape::kCapacitor, {element(kCapacitor, 1e-9, kWhole, 2e4)}});
  l.arms.push_back({ArmPlacement::kSeries,
                    ArmShape::kSeriesLCInSeriesWithParallelLC,
                    {element(kInductor, 3e-6, kSeriesResonator, 1.5),
                     element(kCapacitor, 2e-9, kSeriesResonator, 0.0),
                     element(kInductor, 1e-6, kParallelResonator, 0.0),
                     element(kCapacitor, 5e-9, kParallelResonator, 3e4)}});
  l.arms.push_back({ArmPlacement::kShunt,
                    ArmShape::kSeriesLCInParallelWithParallelLC,
                    {element(kInductor, 2e-6, kSeriesResonator, 0.8),
                     element(kCapacitor, 1e-9, kSeriesResonator, 1e5),
                     element(kInductor, 4e-6, kParallelResonator, 2.0),
                     element(kCapacitor, 0.7e-9, kParallelResonator, 0.0)}});
  l.arms.push_back(
      {ArmPlacement::kShunt, ArmShape::kCapacitor, {element(kCapacitor, 1.2e-9, kWhole, 0.0)}});
  NameLadderElements(l);
  return l;
}

std::vector<LadderCase> Cases() {
  std::vector<LadderCase> cases;
  const struct {
    const char* name;
    FilterBand band;
    LadderForm form;
  } bands[] = {
      {"low-pass", LowPassBand(1e6), LadderForm::kShuntCapacitorInput},
      {"high-pass", HighPassBand(1e6), LadderForm::kSeriesInductorInput},
      {"band-pass", BandFromEdges(kBandPass, 1e6, 2e6), LadderForm::kShuntCapacitorInput},
      {"band-stop", BandFromEdges(kBandStop, 1e6, 2e6), LadderForm::kSeriesInductorInput},
  };
  for (const auto& b : bands) {
    const Ladder nominal = DesignLadder({FilterFamily::kTchebychev, 5, 0.5, b.form, 50.0, b.band});
    cases.push_back(
        {b.name, b.band, RealiseModelLadder(nominal, Lossy(), ReferenceFrequencyHz(b.band))});
  }
  cases.push_back({"four-element arms", LowPassBand(1e6), FourElementLadder()});
  return cases;
}

void ExpectClose(double exact, double difference, const std::string& label) {
  EXPECT_NEAR(exact, difference, kRelative * std::abs(difference) + kDifferenceRounding) << label;
}

TEST(Sensitivity, SlopesAreCentralDifferencesOfTheAnalysis) {
  for (const LadderCase& c : Cases()) {
    const std::vector<PartIndex> parts = LadderParts(c.ladder);
    for (double f : FrequencyGrid(2e5, 5e6, 9, FrequencyScale::kLogarithmic)) {
      const std::vector<ResponseSlope> slopes = ResponseSlopesAt(c.ladder, f);
      ASSERT_EQ(slopes.size(), parts.size());
      for (std::size_t i = 0; i < parts.size(); ++i) {
        Ladder up = c.ladder, down = c.ladder;
        ScalePart(up, parts[i], 1.0 + kStep);
        ScalePart(down, parts[i], 1.0 - kStep);
        const ResponsePoint a = AnalyzeLadderAt(up, f, GroupDelay::kSkipped);
        const ResponsePoint b = AnalyzeLadderAt(down, f, GroupDelay::kSkipped);
        const std::string label =
            c.name + " part " + std::to_string(i) + " at " + std::to_string(f);
        ExpectClose(slopes[i].gain_db, (a.gain_db - b.gain_db) / (2.0 * kStep), label + " gain");
        ExpectClose(slopes[i].return_loss_db, (a.return_loss_db - b.return_loss_db) / (2.0 * kStep),
                    label + " match");
      }
    }
  }
}

TEST(Sensitivity, FigureChangesAndRankingAreThoseOfTheFigures) {
  const FilterBand band = BandFromEdges(kBandPass, 1e6, 2e6);
  const LadderCase c = Cases()[2];
  const YieldMask mask{1.2, 3.5e6, 40.0, 8.0};
  const std::vector<double> grid = FrequencyGrid(1e5, 2e7, 201, FrequencyScale::kLogarithmic);
  const std::vector<PartSensitivity> ranked = PartSensitivities(c.ladder, band, mask, grid);
  const std::vector<PartIndex> parts = LadderParts(c.ladder);
  ASSERT_EQ(ranked.size(), parts.size());

  const YieldSettings figures_only{.trials = 0, .envelope = false};
  const std::vector<double> none(parts.size());
  const auto figures = [&](const Ladder& l) {
    return AnalyzeYield(l, band, mask, grid, none, figures_only).nominal;
  };
  std::vector<double> margin_change;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Ladder up = c.ladder, down = c.ladder;
    ScalePart(up, parts[i], 1.0 + kStep);
    ScalePart(down, parts[i], 1.0 - kStep);
    const MaskFigures a = figures(up), b = figures(down);
    const auto found = std::find_if(ranked.begin(), ranked.end(), [&](const PartSensitivity& s) {
      return s.part.arm == parts[i].arm && s.part.element == parts[i].element;
    });
    ASSERT_NE(found, ranked.end());
    EXPECT_EQ(found->name, c.ladder.arms[parts[i].arm].elements[parts[i].element].name);
    for (int k = 0; k < kMaskFigureCount; ++k) {
      const double per_percent =
          0.01 * (FigureValue(a, MaskFigure(k)) - FigureValue(b, MaskFigure(k))) / (2.0 * kStep);
      ExpectClose(found->per_percent_db[k], per_percent,
                  found->name + " " + MaskFigureName(MaskFigure(k)));
    }
    margin_change.push_back(std::abs(found->per_percent_db[int(MaskFigure::kMargin)]));
  }
  // Ranked by the size of the margin's change, largest first.
  for (std::size_t r = 1; r < ranked.size(); ++r) {
    EXPECT_GE(std::abs(ranked[r - 1].per_percent_db[int(MaskFigure::kMargin)]),
              std::abs(ranked[r].per_percent_db[int(MaskFigure::kMargin)]));
  }
  EXPECT_EQ(std::abs(ranked.front().per_percent_db[int(MaskFigure::kMargin)]),
            *std::max_element(margin_change.begin(), margin_change.end()));
}

TEST(Sensitivity, AYieldAtOnePercentIsThatPartAloneAtOnePercent) {
  const LadderCase c = Cases()[0];
  const std::vector<double> grid = FrequencyGrid(1e5, 1e7, 31, FrequencyScale::kLogarithmic);
  // A mask a little inside the bought ladder's own figures, which a part of
  // 5 % fails now and then.
  YieldMask mask{0.0, 2e6, 0.0, std::nullopt};
  const MaskFigures own =
      AnalyzeYield(c.ladder, c.band, mask, grid, std::vector<double>(LadderParts(c.ladder).size()),
                   {.trials = 0, .envelope = false})
          .nominal;
  mask.passband_loss_db = own.worst_passband_loss_db + 0.15;
  mask.stopband_loss_db = own.least_stopband_loss_db - 1.0;
  std::vector<PartSensitivity> ranked = PartSensitivities(c.ladder, c.band, mask, grid);
  const std::vector<double> fractions(LadderParts(c.ladder).size(), 0.05);
  YieldSettings settings;
  settings.trials = 200;
  PartYieldsAtOnePercent(ranked, c.ladder, c.band, mask, grid, fractions, settings);
  const std::vector<PartIndex> parts = LadderParts(c.ladder);
  const double all_at_five = AnalyzeYield(c.ladder, c.band, mask, grid, fractions, settings).yield;
  bool any_better = false;
  for (const PartSensitivity& s : ranked) {
    std::vector<double> by_hand = fractions;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].arm == s.part.arm && parts[i].element == s.part.element) by_hand[i] = 0.01;
    }
    EXPECT_EQ(s.yield_at_one_percent,
              AnalyzeYield(c.ladder, c.band, mask, grid, by_hand, settings).yield)
        << s.name;
    any_better = any_better || s.yield_at_one_percent > all_at_five;
  }
  EXPECT_GT(all_at_five, 0.0);
  EXPECT_LT(all_at_five, 1.0);
  EXPECT_TRUE(any_better);
}

}  // namespace
}  // namespace zd
