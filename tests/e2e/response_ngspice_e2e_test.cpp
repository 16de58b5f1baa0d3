// `zandrift response --format csv` of saved decks against ngspice's AC
// analysis of the same decks at the same frequencies, gain and phase: both
// families, several orders, both forms, and a deck edited by hand with a
// capacitor put across an inductor.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ngspice_sweep.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

constexpr int kPointsPerDecade = 50;
constexpr int kDecades = 3;
constexpr int kPoints = kPointsPerDecade * kDecades + 1;
constexpr double kToleranceDb = 0.01;
constexpr double kPhaseToleranceDeg = 0.01;
// Below this ngspice's printed digits no longer fix the phase.
constexpr double kPhaseFloorDb = -200.0;

struct Deck {
  std::string name;
  std::vector<std::string> design;  // the options of `zandrift design`
  double fc;
  std::string extra_line;  // put in before "*End of circuit" when not empty
};

std::vector<Deck> Decks() {
  return {
      {"B1C", {"-f", "b", "-n", "1", "--fc", "1MHz", "--form", "c"}, 1e6, ""},
      {"B4L", {"-f", "b", "-n", "4", "--rs", "75", "--fc", "455k", "--form", "l"}, 455e3, ""},
      {"B9C", {"-f", "b", "-n", "9", "--rs", "600", "--fc", "3.4k", "--form", "c"}, 3.4e3, ""},
      {"B13L", {"-f", "b", "-n", "13", "--fc", "7.1MHz", "--form", "l"}, 7.1e6, ""},
      {"T2C", {"-f", "t", "-n", "2", "-r", "0.5", "--fc", "1MHz", "--form", "c"}, 1e6, ""},
      {"T2L", {"-f", "t", "-n", "2", "-r", "0.5", "--fc", "1MHz", "--form", "l"}, 1e6, ""},
      {"T5C",
       {"-f", "t", "-n", "5", "-r", "0.1", "--rs", "50", "--fc", "30MHz", "--form", "c"},
       30e6,
       ""},
      {"T8L",
       {"-f", "t", "-n", "8", "-r", "1", "--rs", "300", "--fc", "20k", "--form", "l"},
       20e3,
       ""},
      {"T13C", {"-f", "t", "-n", "13", "-r", "3", "--fc", "1MHz", "--form", "c"}, 1e6, ""},
      // An elliptic-like trap: 470 pF across L2 (nodes 1 and 2) of a
      // seventh-order ladder.
      {"EDIT7",
       {"-f", "t", "-n", "7", "-r", "0.5", "--fc", "1MHz", "--form", "c"},
       1e6,
       "    CX      1    2     470p"},
  };
}

TEST(ResponseAgainstNgspice, EveryPointWithinAHundredthOfADecibel) {
  ASSERT_EQ(RunShell("command -v ngspice >/dev/null").status, 0) << "ngspice is not installed";
  ScratchDirectory work;
  const std::string cd = "cd " + ShellQuote(work.Path().string()) + " && ";
  for (const Deck& d : Decks()) {
    const std::string file = d.name + ".CIR";
    const ShellResult saved = SaveDesign(work.Path(), d.design, file);
    ASSERT_EQ(saved.status, 0) << saved.output;
    std::string deck = ReadWholeFile(work.Path() / file);
    if (!d.extra_line.empty()) {
      const std::size_t end = deck.find("*End of circuit");
      ASSERT_NE(end, std::string::npos);
      deck.insert(end, d.extra_line + "\r\n");
      std::ofstream(work.Path() / file, std::ios::binary) << deck;
    }

    const double from = d.fc / 100.0, to = d.fc * 10.0;
    const AcSweep spice =
        SweepInNgspice(work.Path(), file, d.name, LoadNode(deck), from, to, kPointsPerDecade);
    ASSERT_EQ(spice.status, 0) << spice.log;
    const ShellResult ours = RunShell(cd + ShellQuote(ZANDRIFT_BINARY) + " response " + file +
                                      " --format csv --from " + SweepNumber(from) + " --to " +
                                      SweepNumber(to) + " --points " + std::to_string(kPoints));
    ASSERT_EQ(ours.status, 0) << ours.output;

    const Terminations terminations = TerminationsOf(deck);
    std::istringstream csv(ours.output);
    std::string row;
    std::getline(csv, row);
    ASSERT_EQ(row, "frequency_hz,gain_db,return_loss_db,vswr,phase_deg,group_delay_s");
    int compared = 0;
    double worst = 0.0;
    for (const auto& [f, v] : spice.points) {
      ASSERT_TRUE(std::getline(csv, row)) << d.name << " has fewer rows than ngspice";
      double our_f = 0, our_gain = 0, our_return_loss = 0, our_vswr = 0, our_phase = 0;
      ASSERT_EQ(std::sscanf(row.c_str(), "%lf,%lf,%lf,%lf,%lf", &our_f, &our_gain, &our_return_loss,
                            &our_vswr, &our_phase),
                5)
          << row;
      ASSERT_NEAR(our_f, f, 1e-9 * f) << d.name;
      const double spice_gain = TransducerGainDb(terminations, v);
      EXPECT_NEAR(our_gain, spice_gain, kToleranceDb) << d.name << " at " << f << " Hz";
      // The phase of the load voltage against the source current, where
      // the load still has a voltage to measure a phase of.
      if (spice_gain > kPhaseFloorDb) {
        double phase_error = our_phase - std::arg(v) * 180.0 / M_PI;
        phase_error -= 360.0 * std::round(phase_error / 360.0);
        EXPECT_NEAR(phase_error, 0.0, kPhaseToleranceDeg) << d.name << " at " << f << " Hz";
      }
      worst = std::max(worst, std::abs(our_gain - spice_gain));
      ++compared;
    }
    EXPECT_EQ(compared, kPoints) << d.name;
    std::getline(csv, row);
    EXPECT_EQ(row.rfind("# ", 0), 0u)
        << d.name << ": no row after the last frequency but the readout";
    RecordProperty(d.name + "_worst_db", SweepNumber(worst));
  }
}

}  // namespace
}  // namespace zd::e2e
