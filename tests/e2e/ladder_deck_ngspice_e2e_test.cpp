// Decks of high-pass, band-pass and band-stop ladders run in ngspice: its AC
// analysis over each deck's own .AC sweep agrees at every point within a
// hundredth of a decibel with the chain analysis of the same ladder, nominal
// or built from lossy standard parts, and each deck's transient runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "deck/ladder_deck_writer.h"
#include "e2e/ngspice_sweep.h"
#include "e2e/tmux_session.h"
#include "filter/ladder_analysis.h"
#include "filter/ladder_design.h"
#include "filter/realised_model_ladder.h"
#include "support/string_target.h"

namespace zd::e2e {
namespace {

using enum BandKind;
constexpr double kToleranceDb = 0.01;
// At the centre of a lossless band-stop the gain falls without bound;
// ngspice's solve bottoms out at its rounding, some 400 to 600 dB down. Below
// this floor both must only be as deep.
constexpr double kSimulatorFloorDb = -300.0;
constexpr LadderForm kShunt = LadderForm::kShuntCapacitorInput;
constexpr LadderForm kSeries = LadderForm::kSeriesInductorInput;

struct DeckCase {
  std::string name;
  LadderDesign design;
  PartChoice parts;
};

PartChoice Lossy() {
  PartChoice p;
  p.capacitor_series = ESeries::kE24;
  p.inductor_q = 150.0f;
  p.capacitor_q = 600.0f;
  return p;
}

std::vector<DeckCase> Cases() {
  using enum FilterFamily;
  const FilterBand narrow = BandFromCentre(kBandPass, 14.2e6, 500e3);
  return {
      {"HP3C", {kButterworth, 3, 0.0, kShunt, 50.0, HighPassBand(1e6)}, {}},
      {"HP8L", {kButterworth, 8, 0.0, kSeries, 75.0, HighPassBand(300.0)}, {}},
      {"HP5T", {kTchebychev, 5, 0.5, kSeries, 600.0, HighPassBand(3.4e3)}, {}},
      {"HP6T", {kTchebychev, 6, 1.0, kShunt, 50.0, HighPassBand(30e6)}, {}},
      {"BP5C", {kButterworth, 5, 0.0, kShunt, 50.0, narrow}, {}},
      {"BP5L", {kButterworth, 5, 0.0, kSeries, 50.0, narrow}, {}},
      {"BP4T", {kTchebychev, 4, 1.0, kShunt, 50.0, BandFromEdges(kBandPass, 1e6, 2e6)}, {}},
      {"BP7T", {kTchebychev, 7, 0.1, kSeries, 75.0, BandFromEdges(kBandPass, 300.0, 3.4e3)}, {}},
      {"BS6C", {kButterworth, 6, 0.0, kShunt, 600.0, BandFromEdges(kBandStop, 3e3, 30e3)}, {}},
      {"BS7T", {kTchebychev, 7, 0.1, kSeries, 50.0, BandFromCentre(kBandStop, 10.7e6, 300e3)}, {}},
      {"BS3T", {kTchebychev, 3, 3.0, kShunt, 50.0, BandFromEdges(kBandStop, 88e6, 108e6)}, {}},
      {"BP3Q",
       {kButterworth, 3, 0.0, kSeries, 50.0, BandFromCentre(kBandPass, 7.1e6, 400e3)},
       Lossy()},
      {"BS4Q", {kTchebychev, 4, 0.5, kShunt, 50.0, BandFromEdges(kBandStop, 1e6, 1.5e6)}, Lossy()},
  };
}

struct AcCard {
  int points_per_decade = 0;
  double from = 0.0;
  double to = 0.0;
};

AcCard AcCardOf(const std::string& deck) {
  std::smatch m;
  AcCard card;
  if (std::regex_search(deck, m, std::regex("\\.AC DEC (\\d+)\\s+(\\S+)\\s+(\\S+)"))) {
    card = {std::stoi(m[1]), std::stod(m[2]), std::stod(m[3])};
  }
  return card;
}

TEST(LadderDecksInNgspice, AgreeWithTheLadderAnalysisAtEveryPoint) {
  ASSERT_EQ(RunShell("command -v ngspice >/dev/null").status, 0) << "ngspice is not installed";
  ScratchDirectory work;
  for (const DeckCase& c : Cases()) {
    const LadderDesign& d = c.design;
    const Ladder nominal = DesignLadder(d);
    testing::StringTarget target;
    WriteLadderDeck(target, {d.family, d.order, static_cast<float>(d.ripple_db), d.form,
                             static_cast<float>(d.source_ohms), d.band, &nominal, c.parts});
    const std::string file = c.name + ".CIR";
    std::ofstream(work.Path() / file, std::ios::binary) << target.text;
    const std::string& deck = target.text;

    const AcCard ac = AcCardOf(deck);
    ASSERT_GT(ac.points_per_decade, 0) << deck;
    const AcSweep spice = SweepInNgspice(work.Path(), file, c.name, LoadNode(deck), ac.from, ac.to,
                                         ac.points_per_decade);
    ASSERT_EQ(spice.status, 0) << spice.log;
    const double decades = std::log10(ac.to / ac.from);
    EXPECT_GE(spice.points.size(), static_cast<std::size_t>(decades * ac.points_per_decade))
        << c.name << "\n"
        << spice.log;

    const Ladder built = RealiseModelLadder(nominal, c.parts, ReferenceFrequencyHz(d.band));
    const Terminations terminations = TerminationsOf(deck);
    double worst = 0.0;
    int below_floor = 0;
    for (const auto& [f, v] : spice.points) {
      const double ours = AnalyzeLadderAt(built, f, GroupDelay::kSkipped).gain_db;
      const double theirs = TransducerGainDb(terminations, v);
      if (theirs < kSimulatorFloorDb) {
        EXPECT_LT(ours, kSimulatorFloorDb) << c.name << " at " << f << " Hz";
        ++below_floor;
        continue;
      }
      EXPECT_NEAR(ours, theirs, kToleranceDb) << c.name << " at " << f << " Hz";
      worst = std::max(worst, std::abs(ours - theirs));
    }
    // Only the few points next to an exact notch.
    EXPECT_LE(below_floor, 2) << c.name;
    RecordProperty(c.name + "_worst_db", SweepNumber(worst));
    RecordProperty(c.name + "_below_floor", below_floor);
    RecordProperty(c.name + "_points", static_cast<int>(spice.points.size()));
  }
}

// Each deck's own .TRAN card runs as it stands.
TEST(LadderDecksInNgspice, TransientRuns) {
  ASSERT_EQ(RunShell("command -v ngspice >/dev/null").status, 0) << "ngspice is not installed";
  ScratchDirectory work;
  for (const DeckCase& c : Cases()) {
    const LadderDesign& d = c.design;
    const Ladder nominal = DesignLadder(d);
    testing::StringTarget target;
    WriteLadderDeck(target, {d.family, d.order, static_cast<float>(d.ripple_db), d.form,
                             static_cast<float>(d.source_ohms), d.band, &nominal, c.parts});
    const std::filesystem::path file = work.Path() / (c.name + ".CIR");
    std::ofstream(file, std::ios::binary) << target.text;
    const Simulation sim = Simulate(file, ProbeNode(target.text), BandCentreHz(d.band), {1.0});
    EXPECT_GT(sim.transient_points, 10) << c.name << "\n" << sim.log;
    ASSERT_EQ(sim.magnitudes.size(), 1u) << c.name << "\n" << sim.log;
  }
}

}  // namespace
}  // namespace zd::e2e
