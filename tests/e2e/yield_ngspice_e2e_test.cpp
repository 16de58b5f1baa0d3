// The Monte Carlo yield against ngspice: the parts of each trial written out
// as a deck of their own, each deck analysed by ngspice's AC analysis at the
// frequencies of the sweep, and the simulated gain and match held against
// the mask by the simple rules written here: every trial passes or fails as
// the yield analysis says, so both count the same yield.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/ngspice_sweep.h"
#include "e2e/tmux_session.h"
#include "filter/frequency_grid.h"
#include "filter/ladder_design.h"
#include "filter/realised_model_ladder.h"
#include "filter/yield_analysis.h"

namespace zd::e2e {
namespace {

using enum BandKind;
constexpr int kTrials = 24;
constexpr int kGridPoints = 31;
// A trial this close to a limit could go either way with the simulator's
// own roundings; the cases below have none.
constexpr double kUndecidedDb = 1e-6;

std::string Exact(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The trial's network as a deck: a unit AC current into node 1 across RGEN,
// every element with its nodes and value in full.
std::string TrialDeck(const Ladder& ladder, int trial) {
  std::string deck = "* trial " + std::to_string(trial) + "\nIGEN 0 1 AC 1\n";
  for (const NetworkElement& e : BuildModelNetwork(ladder).elements) {
    deck += e.name + " " + std::to_string(e.node_a) + " " + std::to_string(e.node_b) + " " +
            Exact(e.value) + "\n";
  }
  return deck + ".END\n";
}

struct Simulated {
  std::vector<double> frequency, gain_db, return_loss_db;
  std::string log;
};

// ngspice's AC analysis at each frequency alone: the input and load voltages.
Simulated Simulate(const std::filesystem::path& directory, const std::string& stem,
                   const std::string& deck, int load_node, double rs, double rl,
                   const std::vector<double>& frequencies) {
  std::ofstream(directory / (stem + ".cir")) << deck;
  {
    std::ofstream script(directory / (stem + ".ngcmd"));
    script << "set numdgt=" << kSweepDigits << "\nset appendwrite\n";
    for (double f : frequencies) {
      script << "ac lin 1 " << Exact(f) << " " << Exact(f) << "\nwrdata " << stem << ".ac v(1) v("
             << load_node << ")\n";
    }
    script << "quit\n";
  }
  Simulated s;
  RunShell("cd " + ShellQuote(directory.string()) + " && timeout 60 ngspice -n -p " + stem +
           ".cir < " + stem + ".ngcmd > " + stem + ".log 2>&1");
  s.log = ReadWholeFile(directory / (stem + ".log"));
  std::ifstream ac(directory / (stem + ".ac"));
  for (double f, r1, i1, f2, r2, i2; ac >> f >> r1 >> i1 >> f2 >> r2 >> i2;) {
    const std::complex<double> input{r1, i1}, load{r2, i2};
    s.frequency.push_back(f);
    // Transducer gain 4 |V|^2 / (RL Rs) for the unit current; the input
    // impedance V1 / (1 - V1 / Rs) against Rs.
    s.gain_db.push_back(10.0 * std::log10(4.0 * std::norm(load) / (rl * rs)));
    const std::complex<double> z = input / (1.0 - input / rs);
    s.return_loss_db.push_back(-20.0 * std::log10(std::abs((z - rs) / (z + rs))));
  }
  return s;
}

struct YieldCase {
  std::string name;
  LadderDesign design;
  PartChoice parts;
  YieldMask mask;
  PartTolerance tolerance;
  double from_hz, to_hz;
  // The regions of the mask, written out for this case's band.
  bool (*passband)(double f);
  bool (*stopband)(double f);
};

std::vector<YieldCase> Cases() {
  PartChoice lp;
  lp.capacitor_series = ESeries::kE24;
  lp.inductor_q = 120.0f;
  PartChoice bp;
  bp.capacitor_q = 500.0f;
  bp.inductor_q = 150.0f;
  return {
      {"low-pass",
       {FilterFamily::kTchebychev, 5, 0.1, LadderForm::kShuntCapacitorInput, 50.0,
        LowPassBand(1e6)},
       lp,
       {0.45, 2e6, 34.0, 12.0},
       {5.0, 5.0},
       1e5,
       1e7,
       [](double f) { return f <= 1e6; },
       [](double f) { return f >= 2e6; }},
      // fs 3.5 MHz and its mirror 2e12 / 3.5e6 Hz below the band.
      {"band-pass",
       {FilterFamily::kButterworth, 4, 0.0, LadderForm::kSeriesInductorInput, 75.0,
        BandFromEdges(kBandPass, 1e6, 2e6)},
       bp,
       {3.6, 3.5e6, 30.0, std::nullopt},
       {2.0, 5.0},
       1e5,
       2e7,
       [](double f) { return f >= 1e6 && f <= 2e6; },
       [](double f) { return f >= 3.5e6 || f <= 2e12 / 3.5e6; }},
  };
}

TEST(YieldInNgspice, EveryTrialPassesOrFailsAsSimulated) {
  ASSERT_EQ(RunShell("command -v ngspice >/dev/null").status, 0) << "ngspice is not installed";
  ScratchDirectory work;
  for (const YieldCase& c : Cases()) {
    const Ladder bought =
        RealiseModelLadder(DesignLadder(c.design), c.parts, ReferenceFrequencyHz(c.design.band));
    const std::vector<double> grid =
        FrequencyGrid(c.from_hz, c.to_hz, kGridPoints, FrequencyScale::kLogarithmic);
    YieldSettings settings;
    settings.trials = kTrials;
    const YieldResult r = AnalyzeYield(bought, c.design.band, c.mask, grid, c.tolerance, settings);
    std::vector<double> frequencies;
    for (const MaskFrequency& f : r.sweep.frequencies) frequencies.push_back(f.hz);

    const std::vector<PartIndex> parts = LadderParts(bought);
    const std::vector<double> fractions = PartToleranceFractions(bought, c.tolerance);
    int passed = 0;
    for (int t = 0; t < kTrials; ++t) {
      const Ladder drawn =
          DrawTrialLadder(bought, parts, fractions, settings.seed, t, settings.distribution);
      const std::string stem = c.name + "-" + std::to_string(t);
      const Simulated s = Simulate(work.Path(), stem, TrialDeck(drawn, t), ModelOutputNode(drawn),
                                   drawn.source_resistance, drawn.load_resistance, frequencies);
      ASSERT_EQ(s.frequency.size(), frequencies.size()) << stem << "\n" << s.log;
      double margin = INFINITY;
      for (std::size_t k = 0; k < frequencies.size(); ++k) {
        const double loss = -s.gain_db[k];
        if (c.passband(frequencies[k])) {
          margin = std::min(margin, c.mask.passband_loss_db - loss);
          if (c.mask.return_loss_db) {
            margin = std::min(margin, s.return_loss_db[k] - *c.mask.return_loss_db);
          }
        }
        if (c.stopband(frequencies[k])) margin = std::min(margin, loss - c.mask.stopband_loss_db);
      }
      ASSERT_GT(std::abs(margin), kUndecidedDb) << stem;
      EXPECT_NEAR(r.trials[t].margin_db, margin, 1e-6) << stem;
      EXPECT_EQ(r.trials[t].passes, margin >= 0.0) << stem;
      passed += margin >= 0.0;
    }
    EXPECT_EQ(r.passed, passed) << c.name;
    // Neither all nor none: the mask sits inside the spread.
    EXPECT_GT(passed, 0) << c.name;
    EXPECT_LT(passed, kTrials) << c.name;
    RecordProperty(c.name + "_passed", passed);
  }
}

}  // namespace
}  // namespace zd::e2e
