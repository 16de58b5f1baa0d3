// Running a saved deck in ngspice, and the ideal responses its gain is
// measured against.
#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace zd::e2e {

inline std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

inline double TchebychevPolynomial(int n, double x) {
  return std::abs(x) <= 1 ? std::cos(n * std::acos(x)) : std::cosh(n * std::acosh(x));
}

// The ideal transducer gain of family 'b' (Butterworth) or 't' (Tchebychev).
inline double IdealGain(char family, int order, double ripple_db, double f_over_fc) {
  if (family == 'b') return 1.0 / (1.0 + std::pow(f_over_fc, 2 * order));
  const double eps2 = std::pow(10.0, ripple_db / 10.0) - 1.0;
  const double t = TchebychevPolynomial(order, f_over_fc);
  return 1.0 / (1.0 + eps2 * t * t);
}

inline double ValueOnCard(const std::string& deck, const std::string& name) {
  std::smatch m;
  const std::regex card("\\n\\s*" + name + "\\s+\\d+\\s+\\d+\\s+(\\S+)");
  if (!std::regex_search(deck, m, card)) return NAN;
  return std::stod(m[1]);
}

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
  const ShellResult run = RunShell("cd " + ShellQuote(deck.parent_path().string()) +
                                   " && timeout 60 ngspice -n -p " +
                                   ShellQuote(deck.filename().string()) + " < " +
                                   ShellQuote(script.string()) + " 2>&1");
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

}  // namespace zd::e2e
