// `zandrift response --format csv` of saved decks against ngspice's AC
// analysis of the same decks at the same frequencies, gain and phase: both
// families, several orders, both forms, and a deck edited by hand with a
// capacitor put across an inductor.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

std::string Joined(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) line += " " + ShellQuote(a);
  return line;
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", v);
  return text;
}

// The value on a deck's element line, the way SPICE reads its E notation.
double CardValue(const std::string& deck, const std::string& name, int field) {
  std::istringstream in(deck);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string w; fields >> w;) f.push_back(w);
    if (!f.empty() && f[0] == name && static_cast<int>(f.size()) > field) {
      return std::stod(f[field]);
    }
  }
  return NAN;
}

// The load's node other than ground.
int LoadNode(const std::string& deck) {
  const int a = static_cast<int>(CardValue(deck, "RLOAD", 1));
  return a != 0 ? a : static_cast<int>(CardValue(deck, "RLOAD", 2));
}

TEST(ResponseAgainstNgspice, EveryPointWithinAHundredthOfADecibel) {
  ASSERT_EQ(RunShell("command -v ngspice >/dev/null").status, 0) << "ngspice is not installed";
  ScratchDirectory work;
  const std::string cd = "cd " + ShellQuote(work.Path().string()) + " && ";
  for (const Deck& d : Decks()) {
    const std::string file = d.name + ".CIR";
    const ShellResult saved = RunShell(cd + ShellQuote(ZANDRIFT_BINARY) + " design" +
                                       Joined(d.design) + " -o " + file + " 2>&1");
    ASSERT_EQ(saved.status, 0) << saved.output;
    std::string deck = ReadWholeFile(work.Path() / file);
    if (!d.extra_line.empty()) {
      const std::size_t end = deck.find("*End of circuit");
      ASSERT_NE(end, std::string::npos);
      deck.insert(end, d.extra_line + "\r\n");
      std::ofstream(work.Path() / file, std::ios::binary) << deck;
    }

    const double from = d.fc / 100.0, to = d.fc * 10.0;
    const int node = LoadNode(deck);
    {
      std::ofstream script(work.Path() / (d.name + ".ngcmd"));
      script << "set numdgt=12\nac dec " << kPointsPerDecade << " " << Number(from) << " "
             << Number(to) << "\nwrdata " << d.name << ".ac v(" << node << ")\nquit\n";
    }
    const ShellResult spice = RunShell(cd + "timeout 60 ngspice -n -p " + file + " < " + d.name +
                                       ".ngcmd > " + d.name + ".log 2>&1");
    ASSERT_EQ(spice.status, 0) << ReadWholeFile(work.Path() / (d.name + ".log"));
    const ShellResult ours =
        RunShell(cd + ShellQuote(ZANDRIFT_BINARY) + " response " + file + " --format csv --from " +
                 Number(from) + " --to " + Number(to) + " --points " + std::to_string(kPoints));
    ASSERT_EQ(ours.status, 0) << ours.output;

    // Transducer gain from the node voltage: 4 |V|^2 / (RL Rs I^2).
    const double rs = CardValue(deck, "RGEN", 3);
    const double rl = CardValue(deck, "RLOAD", 3);
    const double current = CardValue(deck, "IGEN", 4);
    std::ifstream ac(work.Path() / (d.name + ".ac"));
    std::istringstream csv(ours.output);
    std::string row;
    std::getline(csv, row);
    ASSERT_EQ(row, "frequency_hz,gain_db,return_loss_db,vswr,phase_deg,group_delay_s");
    int compared = 0;
    double worst = 0.0;
    for (double f, re, im; ac >> f >> re >> im;) {
      ASSERT_TRUE(std::getline(csv, row)) << d.name << " has fewer rows than ngspice";
      double our_f = 0, our_gain = 0, our_return_loss = 0, our_vswr = 0, our_phase = 0;
      ASSERT_EQ(std::sscanf(row.c_str(), "%lf,%lf,%lf,%lf,%lf", &our_f, &our_gain, &our_return_loss,
                            &our_vswr, &our_phase),
                5)
          << row;
      ASSERT_NEAR(our_f, f, 1e-9 * f) << d.name;
      const double spice_gain = 10.0 * std::log10(4.0 * std::norm(std::complex<double>(re, im)) /
                                                  (rl * rs * current * current));
      EXPECT_NEAR(our_gain, spice_gain, kToleranceDb) << d.name << " at " << f << " Hz";
      // The phase of the load voltage against the source current, where
      // the load still has a voltage to measure a phase of.
      if (spice_gain > kPhaseFloorDb) {
        double phase_error = our_phase - std::arg(std::complex<double>(re, im)) * 180.0 / M_PI;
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
    RecordProperty(d.name + "_worst_db", Number(worst));
  }
}

}  // namespace
}  // namespace zd::e2e
