// Decks of high-pass, band-pass and band-stop designs written by
// `zandrift design`, nominal and built from standard values and parts of
// finite Q, run in ngspice: its AC analysis agrees with `zandrift response`
// of the same options at every point within a hundredth of a decibel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ngspice_sweep.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

constexpr double kToleranceDb = 0.01;
// Below this the simulator's twelve digits no longer carry the gain.
constexpr double kDeepestComparedDb = 150.0;

struct BandDeck {
  std::string name;
  std::vector<std::string> options;  // of design and response alike
  double from, to;
  int points_per_decade;
  bool realised;  // the response's nominal columns follow the realised ones
};

std::vector<BandDeck> Decks() {
  return {
      // The 40 m preselector, nominal and as built.
      {"BP3T",
       {"-f", "t", "-r", "0.5", "-n", "3", "--band", "bp", "--f1", "7MHz", "--f2", "7.3MHz"},
       5e6,
       10e6,
       400,
       false},
      {"BP3Q",
       {"-f", "t", "-r", "0.5", "-n", "3", "--band", "bp", "--f1", "7MHz", "--f2", "7.3MHz",
        "--eseries", "E12", "--ql", "200", "--qc", "1000"},
       5e6,
       10e6,
       400,
       true},
      {"BP5L",
       {"-f", "b", "-n", "5", "--band", "bandpass", "--f0", "10.7MHz", "--bw", "2MHz", "--form",
        "series", "--eseries-l", "E24", "--ql", "80"},
       3e6,
       40e6,
       100,
       true},
      {"HP5C",
       {"-f", "b", "-n", "5", "--band", "hp", "--fc", "3kHz", "--rs", "8"},
       100,
       1e5,
       40,
       false},
      {"BS4T",
       {"-f", "t", "-r", "1", "-n", "4", "--band", "bs", "--f1", "1MHz", "--f2", "2MHz", "--form",
        "l", "--qc", "500"},
       1e5,
       2e7,
       100,
       true},
  };
}

TEST(BandDecksInNgspice, AgreeWithTheResponseAtEveryPoint) {
  ASSERT_EQ(RunShell("command -v ngspice >/dev/null").status, 0) << "ngspice is not installed";
  ScratchDirectory work;
  const std::string cd = "cd " + ShellQuote(work.Path().string()) + " && ";
  for (const BandDeck& d : Decks()) {
    const std::string file = d.name + ".CIR";
    const ShellResult saved = SaveDesign(work.Path(), d.options, file);
    ASSERT_EQ(saved.status, 0) << saved.output;
    const std::string deck = ReadWholeFile(work.Path() / file);
    const AcSweep spice = SweepInNgspice(work.Path(), file, d.name, LoadNode(deck), d.from, d.to,
                                         d.points_per_decade);
    ASSERT_EQ(spice.status, 0) << spice.log;
    ASSERT_FALSE(spice.points.empty()) << spice.log;
    const ShellResult ours =
        RunShell(cd + ShellQuote(ZANDRIFT_BINARY) + " response" + QuotedWords(d.options) +
                 " --format csv --from " + SweepNumber(spice.points.front().frequency_hz) +
                 " --to " + SweepNumber(spice.points.back().frequency_hz) + " --points " +
                 std::to_string(spice.points.size()));
    ASSERT_EQ(ours.status, 0) << ours.output;

    const Terminations terminations = TerminationsOf(deck);
    std::istringstream csv(ours.output);
    std::string row;
    std::getline(csv, row);
    int compared = 0;
    double worst = 0.0, widest_change = 0.0;
    for (const auto& [f, v] : spice.points) {
      ASSERT_TRUE(std::getline(csv, row)) << d.name << " has fewer rows than ngspice";
      std::vector<double> cells;
      std::istringstream fields(row);
      for (std::string x; std::getline(fields, x, ',');) cells.push_back(std::stod(x));
      ASSERT_EQ(cells.size(), d.realised ? 11u : 6u) << row;
      ASSERT_NEAR(cells[0], f, 1e-9 * f) << d.name;
      const double spice_gain = TransducerGainDb(terminations, v);
      if (d.realised) widest_change = std::max(widest_change, std::abs(cells[6] - cells[1]));
      if (-spice_gain > kDeepestComparedDb) continue;
      EXPECT_NEAR(cells[1], spice_gain, kToleranceDb) << d.name << " at " << f << " Hz";
      worst = std::max(worst, std::abs(cells[1] - spice_gain));
      ++compared;
    }
    EXPECT_GT(compared, static_cast<int>(spice.points.size()) / 2) << d.name;
    // The parts move the response by more than the tolerance, so the
    // agreement is with the realised circuit.
    if (d.realised) {
      EXPECT_GT(widest_change, 10 * kToleranceDb) << d.name;
    }
    RecordProperty(d.name + "_worst_db", SweepNumber(worst));
  }
}

}  // namespace
}  // namespace zd::e2e
