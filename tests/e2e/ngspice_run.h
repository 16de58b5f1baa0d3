// Running a saved deck in ngspice, and the ideal responses its gain is
// measured against.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "support/family_loss.h"

namespace zd::e2e {

inline std::string Number(double value, int digits = 10) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// The ideal transducer gain in dB of family 'b' (Butterworth) or 't'
// (Tchebychev).
inline double IdealGainDb(char family, int order, double ripple_db, double f_over_fc) {
  if (family == 'b') return -testing::ButterworthLossDb(order, f_over_fc);
  return -testing::TchebychevLossDb(order, ripple_db, f_over_fc);
}

// The field of the element line that starts with name, the way SPICE reads
// its E notation; NAN where there is none.
inline double CardValue(const std::string& deck, const std::string& name, int field) {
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

// The field after the two nodes of a two-terminal element: its value.
constexpr int kValueField = 3;

inline int ProbeNode(const std::string& deck) {
  std::smatch m;
  if (!std::regex_search(deck, m, std::regex("\\.PROBE   V\\(1\\)   V\\(\\s*(\\d+)\\)"))) return -1;
  return std::stoi(m[1]);
}

struct Simulation {
  double transient_points = 0;
  std::vector<double> magnitudes;
  std::string log;
};

// Runs the deck's transient analysis and one AC point at each ratio x fc,
// printing the magnitude at node.
inline Simulation Simulate(const std::filesystem::path& deck, int node, double fc,
                           const std::vector<double>& ratios) {
  const auto script = deck.parent_path() / (deck.stem().string() + ".ngcmd");
  {
    std::ofstream out(script);
    out << "run\nprint length(tran1.time)\n";
    for (double r : ratios) {
      out << "ac lin 1 " << Number(r * fc) << " " << Number(r * fc) << "\n"
          << "print mag(v(" << node << "))\n";
    }
    out << "quit\n";
  }
  const ShellResult run = RunShell(
      "cd " + ShellQuote(deck.parent_path().string()) + " && timeout 60 ngspice -n -p " +
      ShellQuote(deck.filename().string()) + " < " + ShellQuote(script.string()) + " 2>&1");
  Simulation sim;
  sim.log = run.output;
  std::smatch m;
  if (std::regex_search(run.output, m, std::regex("length\\(tran1\\.time\\) = (\\S+)"))) {
    sim.transient_points = std::stod(m[1]);
  }
  const std::regex magnitude("mag\\(v\\(\\d+\\)\\) = (\\S+)");
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), magnitude);
       it != std::sregex_iterator(); ++it) {
    sim.magnitudes.push_back(std::stod((*it)[1]));
  }
  return sim;
}

// The ideal response a saved deck is measured against.
struct IdealDesign {
  char family;  // 'b' or 't'
  int order;
  double ripple_db;  // Tchebychev only
  double fc;
};

constexpr double kIdealGainToleranceDb = 0.05;

// Runs the saved deck in ngspice and expects its transducer gain, from the
// probe node's voltage across RLOAD driven through RGEN, to follow the ideal
// response deep in the passband, at the cutoff and an octave above it; label
// names the design in every failure. Wrap in ASSERT_NO_FATAL_FAILURE.
inline void ExpectGainFollowsIdeal(const std::filesystem::path& file, const IdealDesign& d,
                                   const std::string& label) {
  static const std::vector<double> ratios = {1.0 / 20, 1.0, 2.0};
  const std::string deck = ReadWholeFile(file);
  const double rs = CardValue(deck, "RGEN", kValueField);
  const double rload = CardValue(deck, "RLOAD", kValueField);
  const int node = ProbeNode(deck);
  ASSERT_GE(node, 1) << label << ":\n" << deck;
  const Simulation sim = Simulate(file, node, d.fc, ratios);
  EXPECT_GT(sim.transient_points, 10) << label << ": the transient analysis did not run\n"
                                      << sim.log;
  ASSERT_EQ(sim.magnitudes.size(), ratios.size()) << label << ":\n" << sim.log;
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    const double v = sim.magnitudes[i];
    const double gain_db = 10 * std::log10(v * v * rs / rload);
    EXPECT_NEAR(gain_db, IdealGainDb(d.family, d.order, d.ripple_db, ratios[i]),
                kIdealGainToleranceDb)
        << label << " at f/fc = " << ratios[i];
  }
}

}  // namespace zd::e2e
