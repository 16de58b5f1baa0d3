// Decks written with standard values and finite Q, run in ngspice: its AC
// analysis of each deck agrees at every point within a hundredth of a
// decibel with `zandrift response` of the same design and parts, so the
// simulator sees the lossy circuit the analysis solves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ngspice_sweep.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

constexpr int kPointsPerDecade = 20;
constexpr int kDecades = 3;
constexpr int kPoints = kPointsPerDecade * kDecades + 1;
constexpr double kToleranceDb = 0.01;

struct Design {
  std::string name;
  std::vector<std::string> options;  // of design and response alike
  double fc;
};

std::vector<Design> Designs() {
  return {
      {"Q6C",
       {"-f", "t", "-r", "0.1", "--fc", "7.3MHz", "--fs", "14MHz", "--as", "40", "--ql", "150",
        "--qc", "500"},
       7.3e6},
      {"Q5L",
       {"-f", "b", "-n", "5", "--fc", "1MHz", "--form", "l", "--ql", "30", "--qc", "80"},
       1e6},
      {"E7C",
       {"-f", "t", "-r", "0.5", "-n", "7", "--rs", "75", "--fc", "455k", "--eseries", "E12"},
       455e3},
      {"E4L",
       {"-f", "t", "-r", "1", "-n", "4", "--fc", "20k", "--form", "l", "--eseries-c", "E24",
        "--eseries-l", "E6"},
       20e3},
      {"EQ13",
       {"-f", "b", "-n", "13", "--rs", "600", "--fc", "3.4k", "--eseries", "E96", "--ql", "60",
        "--qc", "1000"},
       3.4e3},
  };
}

TEST(RealisedDecksInNgspice, AgreeWithTheResponseAtEveryPoint) {
  ASSERT_EQ(RunShell("command -v ngspice >/dev/null").status, 0) << "ngspice is not installed";
  ScratchDirectory work;
  const std::string cd = "cd " + ShellQuote(work.Path().string()) + " && ";
  for (const Design& d : Designs()) {
    const std::string file = d.name + ".CIR";
    const ShellResult saved = SaveDesign(work.Path(), d.options, file);
    ASSERT_EQ(saved.status, 0) << saved.output;
    const std::string deck = ReadWholeFile(work.Path() / file);
    EXPECT_TRUE(deck.find("\r\n*Standard values : ") != std::string::npos ||
                deck.find("\r\n*Unloaded Q at fc : ") != std::string::npos)
        << deck;

    const double from = d.fc / 100.0, to = d.fc * 10.0;
    const AcSweep spice =
        SweepInNgspice(work.Path(), file, d.name, LoadNode(deck), from, to, kPointsPerDecade);
    ASSERT_EQ(spice.status, 0) << spice.log;
    const ShellResult ours =
        RunShell(cd + ShellQuote(ZANDRIFT_BINARY) + " response" + QuotedWords(d.options) +
                 " --format csv --from " + SweepNumber(from) + " --to " + SweepNumber(to) +
                 " --points " + std::to_string(kPoints));
    ASSERT_EQ(ours.status, 0) << ours.output;

    const Terminations terminations = TerminationsOf(deck);
    std::istringstream csv(ours.output);
    std::string row;
    std::getline(csv, row);
    ASSERT_EQ(row.rfind("frequency_hz,gain_db,", 0), 0u) << row;
    int compared = 0;
    double worst = 0.0, widest_change = 0.0;
    for (const auto& [f, v] : spice.points) {
      ASSERT_TRUE(std::getline(csv, row)) << d.name << " has fewer rows than ngspice";
      std::vector<double> cells;
      std::istringstream fields(row);
      for (std::string x; std::getline(fields, x, ',');) cells.push_back(std::stod(x));
      ASSERT_EQ(cells.size(), 11u) << row;
      ASSERT_NEAR(cells[0], f, 1e-9 * f) << d.name;
      const double spice_gain = TransducerGainDb(terminations, v);
      EXPECT_NEAR(cells[1], spice_gain, kToleranceDb) << d.name << " at " << f << " Hz";
      worst = std::max(worst, std::abs(cells[1] - spice_gain));
      widest_change = std::max(widest_change, std::abs(cells[6] - cells[1]));
      ++compared;
    }
    EXPECT_EQ(compared, kPoints) << d.name;
    // The parts change the response by more than the tolerance somewhere, so
    // the agreement is with the realised circuit, not the nominal one.
    EXPECT_GT(widest_change, 10 * kToleranceDb) << d.name;
    RecordProperty(d.name + "_worst_db", SweepNumber(worst));
  }
}

}  // namespace
}  // namespace zd::e2e
