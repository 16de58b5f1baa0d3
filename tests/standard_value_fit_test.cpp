// The fit of standard values: the neighbours of a value in its series
// against the series' printed values, and the chosen combination against a
// brute-force search of every combination written out here, with and without
// a mask, for ladders up to order 9; the same combination on one thread and
// on four.
#include "filter/standard_value_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "filter/frequency_grid.h"
#include "filter/ladder_analysis.h"
#include "filter/ladder_design.h"
#include "filter/tolerance.h"

namespace zd {
namespace {

using enum BandKind;

// The series' values near x read from their decimal text ("47e-10"): the
// largest not above x and the smallest not below.
std::vector<double> NeighboursFromText(ESeries series, double x, bool singles) {
  const int digits = ESeriesSignificantDigits(series);
  const int centre = static_cast<int>(std::floor(std::log10(x))) - (digits - 1);
  double below = 0.0, above = INFINITY;
  for (int scale = centre - 1; scale <= centre + 1; ++scale) {
    for (std::int16_t m : ESeriesDecade(series)) {
      double v = std::stod(std::to_string(m) + "e" + std::to_string(scale));
      if (singles) v = static_cast<float>(v);
      if (v <= x) below = std::max(below, v);
      if (v >= x) above = std::min(above, v);
    }
  }
  return below == above ? std::vector<double>{below} : std::vector<double>{below, above};
}

TEST(StandardValueFit, NeighboursAreTheSeriesValuesEitherSide) {
  using V = std::vector<double>;
  EXPECT_EQ(NeighbouringStandardValues(ESeries::kE12, 5e-9, false), (V{4.7e-9, 5.6e-9}));
  EXPECT_EQ(NeighbouringStandardValues(ESeries::kE12, 4.7e-9, false), (V{4.7e-9}));
  EXPECT_EQ(NeighbouringStandardValues(ESeries::kE12, 9.9, false), (V{8.2, 10.0}));
  EXPECT_EQ(NeighbouringStandardValues(ESeries::kE12, 1.0, false), (V{1.0}));
  EXPECT_EQ(NeighbouringStandardValues(ESeries::kE96, 0.999e-6, false), (V{0.976e-6, 1e-6}));
  EXPECT_EQ(NeighbouringStandardValues(ESeries::kE6, 7e3, false), (V{6.8e3, 10e3}));
  for (ESeries series : kAllESeries) {
    for (double x = 1.234e-12; x < 1e3; x *= 1.9) {
      for (bool singles : {false, true}) {
        const double nominal = singles ? static_cast<float>(x) : x;
        EXPECT_EQ(NeighbouringStandardValues(series, nominal, singles),
                  NeighboursFromText(series, nominal, singles))
            << ESeriesName(series) << " " << x;
      }
    }
  }
}

struct FitCase {
  std::string name;
  LadderDesign design;
  PartChoice choice;
  std::optional<YieldMask> mask;
  double from_hz, to_hz;
};

PartChoice Series(std::optional<ESeries> c, std::optional<ESeries> l, std::optional<float> ql = {},
                  std::optional<float> qc = {}) {
  PartChoice p;
  p.capacitor_series = c;
  p.inductor_series = l;
  p.inductor_q = ql;
  p.capacitor_q = qc;
  return p;
}

std::vector<FitCase> Cases() {
  using enum FilterFamily;
  constexpr LadderForm kShunt = LadderForm::kShuntCapacitorInput;
  constexpr LadderForm kSeries = LadderForm::kSeriesInductorInput;
  return {
      {"low-pass 9, mask",
       {kTchebychev, 9, 0.1, kShunt, 50.0, LowPassBand(1e6)},
       Series(ESeries::kE12, ESeries::kE12),
       YieldMask{0.5, 1.3e6, 40.0, std::nullopt},
       1e5,
       1e7},
      {"high-pass 6, lossy, no mask",
       {kTchebychev, 6, 0.2, kSeries, 75.0, HighPassBand(3e5)},
       Series(ESeries::kE24, ESeries::kE6, 60.0f, 300.0f),
       std::nullopt,
       1e4,
       1e7},
      {"band-pass 4, lossy, mask",
       {kTchebychev, 4, 0.5, kShunt, 50.0, BandFromEdges(kBandPass, 1e6, 2e6)},
       Series(ESeries::kE12, ESeries::kE12, 100.0f, 400.0f),
       YieldMask{1.5, 3.5e6, 25.0, 6.0},
       1e5,
       2e7},
      {"low-pass 6, capacitors only, no mask",
       {kTchebychev, 6, 1.0, kSeries, 600.0, LowPassBand(3.4e3)},
       Series(ESeries::kE6, std::nullopt),
       std::nullopt,
       100.0,
       1e5},
  };
}

// The ladder of these values with the loss of each part's Q at w0: r = w0 L /
// Q in series with an inductor, R = Q / (w0 C) across a capacitor.
Ladder Built(const Ladder& nominal, const std::vector<double>& values, const PartChoice& choice,
             double w0) {
  Ladder l = nominal;
  const std::vector<PartIndex> parts = LadderParts(l);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    LadderElement& e = l.arms[parts[i].arm].elements[parts[i].element];
    e.value = values[i];
    const bool c = e.kind == ElementKind::kCapacitor;
    const std::optional<float> q = c ? choice.capacitor_q : choice.inductor_q;
    e.loss_ohms = !q ? 0.0 : c ? *q / (w0 * e.value) : w0 * e.value / *q;
  }
  return l;
}

// A ladder between equal terminations is symmetric: a combination and its
// mirror score the same but for roundings, and either may be the best. The
// first part of an odd order is moved off its mirror by this factor.
constexpr float kAsymmetry = 1.03f;

Ladder Asymmetric(Ladder ladder) {
  if (ladder.arms.size() % 2 == 1) {
    LadderElement& e = ladder.arms.front().elements.front();
    e.value = e.nominal = static_cast<float>(e.value) * kAsymmetry;
  }
  return ladder;
}

TEST(StandardValueFit, FindsTheCombinationOfABruteForceSearch) {
  for (const FitCase& c : Cases()) {
    const Ladder nominal = Asymmetric(DesignLadder(c.design));
    ASSERT_FALSE(nominal.stored_singles && (c.choice.inductor_q || c.choice.capacitor_q))
        << "the losses here are worked out in double";
    const double reference = ReferenceFrequencyHz(c.design.band);
    const double w0 = 2.0 * std::numbers::pi * reference;
    const std::vector<double> grid =
        FrequencyGrid(c.from_hz, c.to_hz, 201, FrequencyScale::kLogarithmic);
    const std::vector<PartIndex> parts = LadderParts(nominal);
    std::vector<std::vector<double>> options;
    for (const PartIndex& p : parts) {
      const LadderElement& e = nominal.arms[p.arm].elements[p.element];
      const auto& s =
          e.kind == ElementKind::kCapacitor ? c.choice.capacitor_series : c.choice.inductor_series;
      options.push_back(s ? NeighboursFromText(*s, e.nominal, nominal.stored_singles)
                          : std::vector<double>{e.value});
    }
    // What is compared without a mask: the gain at the points up to ten
    // times the edge on the prototype's axis.
    std::vector<double> compared, nominal_gain;
    for (double f : grid) {
      if (PrototypeFrequency(c.design.band, f) <= 10.0) {
        compared.push_back(f);
        nominal_gain.push_back(AnalyzeLadderAt(nominal, f).gain_db);
      }
    }
    const auto score = [&](const Ladder& l) {
      if (c.mask) {
        const MaskSweep sweep = BuildMaskSweep(c.design.band, *c.mask, grid);
        std::vector<double> gain, match;
        for (const MaskFrequency& f : sweep.frequencies) {
          const ResponsePoint p = AnalyzeLadderAt(l, f.hz);
          gain.push_back(p.gain_db);
          match.push_back(p.return_loss_db);
        }
        return EvaluateMask(*c.mask, sweep.frequencies, gain, match).margin_db;
      }
      double worst = 0.0;
      for (std::size_t k = 0; k < compared.size(); ++k) {
        worst =
            std::max(worst, std::abs(AnalyzeLadderAt(l, compared[k]).gain_db - nominal_gain[k]));
      }
      return -worst;
    };
    std::vector<double> values(parts.size()), best_values;
    double best = -INFINITY;
    int tried = 0;
    const std::function<void(std::size_t)> search = [&](std::size_t i) {
      if (i == parts.size()) {
        ++tried;
        const double s = score(Built(nominal, values, c.choice, w0));
        if (s > best) {
          best = s;
          best_values = values;
        }
        return;
      }
      for (double v : options[i]) {
        values[i] = v;
        search(i + 1);
      }
    };
    search(0);

    for (int threads : {1, 4}) {
      const std::optional<StandardValueFit> fit =
          FitStandardValues(nominal, c.choice, reference, c.design.band, c.mask, grid, threads);
      ASSERT_TRUE(fit.has_value()) << c.name;
      EXPECT_EQ(1 << fit->choices, tried) << c.name;
      const std::vector<PartIndex> fitted = LadderParts(fit->ladder);
      for (std::size_t i = 0; i < parts.size(); ++i) {
        const LadderElement& e = fit->ladder.arms[fitted[i].arm].elements[fitted[i].element];
        EXPECT_EQ(e.value, best_values[i]) << c.name << " " << e.name << " threads " << threads;
      }
      EXPECT_NEAR(fit->score_db, c.mask ? best : -best, 1e-9) << c.name;
    }
  }
}

TEST(StandardValueFit, TooManyChoicesAreRefused) {
  const Ladder nominal =
      DesignLadder({FilterFamily::kButterworth, 9, 0.0, LadderForm::kShuntCapacitorInput, 50.0,
                    BandFromEdges(kBandPass, 1e6, 2e6)});
  ASSERT_GT(LadderParts(nominal).size(), static_cast<std::size_t>(kMaximumFitChoices));
  EXPECT_FALSE(FitStandardValues(nominal, Series(ESeries::kE192, ESeries::kE192), 1.4e6,
                                 BandFromEdges(kBandPass, 1e6, 2e6), std::nullopt, {1e6})
                   .has_value());
}

}  // namespace
}  // namespace zd
