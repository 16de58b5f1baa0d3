// A deck saved by `zandrift design` and swept by ngspice's AC analysis at
// twelve digits, and the transducer gain read from the load's voltage: what
// `zandrift response` of the same circuit is measured against.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/ngspice_run.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {

// The digits of every frequency written for either program, and of ngspice's
// output: enough that both analyse the same points.
constexpr int kSweepDigits = 12;

inline std::string SweepNumber(double value) { return Number(value, kSweepDigits); }

// Saves the design of these options as file in directory; the output is
// what the program wrote to either stream.
inline ShellResult SaveDesign(const std::filesystem::path& directory,
                              const std::vector<std::string>& options, const std::string& file) {
  return RunShell("cd " + ShellQuote(directory.string()) + " && " + ShellQuote(ZANDRIFT_BINARY) +
                  " design" + QuotedWords(options) + " -o " + file + " 2>&1");
}

// The load's node other than ground.
inline int LoadNode(const std::string& deck) {
  const int a = static_cast<int>(CardValue(deck, "RLOAD", 1));
  return a != 0 ? a : static_cast<int>(CardValue(deck, "RLOAD", 2));
}

struct AcPoint {
  double frequency_hz;
  std::complex<double> voltage;
};

struct AcSweep {
  int status = -1;
  std::string log;  // ngspice's output
  std::vector<AcPoint> points;
};

// ngspice's AC analysis of file in directory from..to Hz at points_per_decade,
// the voltage at the load; its script, log and data are named after stem.
inline AcSweep SweepInNgspice(const std::filesystem::path& directory, const std::string& file,
                              const std::string& stem, int node, double from, double to,
                              int points_per_decade) {
  {
    std::ofstream script(directory / (stem + ".ngcmd"));
    script << "set numdgt=" << kSweepDigits << "\nac dec " << points_per_decade << " "
           << SweepNumber(from) << " " << SweepNumber(to) << "\nwrdata " << stem << ".ac v(" << node
           << ")\nquit\n";
  }
  AcSweep sweep;
  sweep.status = RunShell("cd " + ShellQuote(directory.string()) + " && timeout 60 ngspice -n -p " +
                          file + " < " + stem + ".ngcmd > " + stem + ".log 2>&1")
                     .status;
  sweep.log = ReadWholeFile(directory / (stem + ".log"));
  std::ifstream ac(directory / (stem + ".ac"));
  for (double f, re, im; ac >> f >> re >> im;) sweep.points.push_back({f, {re, im}});
  return sweep;
}

// The generator and load of a deck: a current source across RGEN, RLOAD at
// the far end.
struct Terminations {
  double rs;
  double rl;
  double current;
};

inline Terminations TerminationsOf(const std::string& deck) {
  return {CardValue(deck, "RGEN", kValueField), CardValue(deck, "RLOAD", kValueField),
          CardValue(deck, "IGEN", 4)};
}

// Transducer gain from the load voltage: 4 |V|^2 / (RL Rs I^2).
inline double TransducerGainDb(const Terminations& t, std::complex<double> load_voltage) {
  return 10.0 * std::log10(4.0 * std::norm(load_voltage) / (t.rl * t.rs * t.current * t.current));
}

}  // namespace zd::e2e
