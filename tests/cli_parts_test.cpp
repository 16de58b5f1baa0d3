// `zandrift design` with standard values and finite Q: every part of both
// forms in JSON and CSV against a brute-force search of the published
// series and the closed loss formulas, the deck with its comment lines, and
// the refused options.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "filter/standard_values.h"
#include "support/command_line_run.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::RunCommandLine;
using testing::TempDirectory;

// The nearest value by ratio, trying every value of the decades around x.
double BruteForceNearest(ESeries series, double x) {
  const int digits = ESeriesSignificantDigits(series);
  const int decade = static_cast<int>(std::floor(std::log10(x)));
  double best = 0;
  for (int d = decade - 1; d <= decade + 1; ++d) {
    for (int v : ESeriesDecade(series)) {
      const double candidate = v * std::pow(10.0, d - digits + 1);
      if (best == 0 || std::abs(std::log(candidate / x)) < std::abs(std::log(best / x))) {
        best = candidate;
      }
    }
  }
  return best;
}

struct PartsCase {
  std::vector<std::string> design;  // the design's options
  std::vector<std::string> parts;   // the part options
  std::optional<ESeries> capacitors;
  std::optional<ESeries> inductors;
  std::optional<double> ql;
  std::optional<double> qc;
};

std::vector<PartsCase> Cases() {
  return {
      {{"-f", "t", "-r", "0.1", "--fc", "7.3MHz", "-n", "7"},
       {"--eseries", "E12"},
       ESeries::kE12,
       ESeries::kE12,
       {},
       {}},
      {{"-f", "b", "--fc", "455k", "-n", "5", "--rs", "600"},
       {"--eseries", "e24", "--eseries-l", "E6", "--ql", "80", "--qc", "1k"},
       ESeries::kE24,
       ESeries::kE6,
       80,
       1000},
      {{"-f", "t", "-r", "1dB", "--fc", "20", "-n", "4"},
       {"--eseries-c", "E192", "--ql", "35.5"},
       ESeries::kE192,
       {},
       35.5,
       {}},
      {{"-f", "b", "--fc", "1.5meg", "-n", "13", "--rs", "75"},
       {"--qc", "250", "--eseries-l", "E96"},
       {},
       ESeries::kE96,
       {},
       250},
  };
}

std::vector<std::string> Args(const PartsCase& c, std::vector<std::string> tail) {
  std::vector<std::string> args = {"design"};
  args.insert(args.end(), c.design.begin(), c.design.end());
  args.insert(args.end(), c.parts.begin(), c.parts.end());
  args.insert(args.end(), tail.begin(), tail.end());
  return args;
}

TEST(CommandLineParts, JsonRowsGainTheirStandardValuesErrorsAndLosses) {
  for (const PartsCase& c : Cases()) {
    const auto run = RunCommandLine(Args(c, {"--format", "json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    const double w = 2 * std::numbers::pi * j.at("cutoff_hz").get<double>();
    const bool any_series = c.capacitors || c.inductors;
    for (const char* form : {"shunt", "series"}) {
      for (const nlohmann::json& row : j.at("ladders").at(form)) {
        const std::string kind = row.at("kind");
        const std::string name = row.at("name");
        SCOPED_TRACE(std::string(form) + " " + name);
        const double value = row.at("value");
        const std::optional<ESeries> series = kind == "capacitor"  ? c.capacitors
                                              : kind == "inductor" ? c.inductors
                                                                   : std::nullopt;
        EXPECT_EQ(row.contains("standard"), any_series);
        EXPECT_EQ(row.contains("error_percent"), any_series);
        double bought = value;
        if (any_series) {
          bought = row.at("standard");
          if (series) {
            EXPECT_NEAR(bought, BruteForceNearest(*series, value), 1e-6 * bought);
          } else {
            EXPECT_EQ(bought, value);
          }
          EXPECT_NEAR(row.at("error_percent").get<double>(), (bought - value) / value * 100, 1e-4);
        }
        const bool lossy = kind == "capacitor"  ? c.qc.has_value()
                           : kind == "inductor" ? c.ql.has_value()
                                                : false;
        ASSERT_EQ(row.contains("loss_ohms"), lossy);
        if (lossy) {
          const double q = kind == "inductor" ? c.ql.value_or(0) : c.qc.value_or(0);
          const double loss = kind == "inductor" ? w * bought / q : q / (w * bought);
          EXPECT_NEAR(row.at("loss_ohms").get<double>(), loss, 1e-6 * loss);
          EXPECT_EQ(row.at("loss"), kind == "inductor" ? "series" : "parallel");
        }
      }
    }
  }
}

TEST(CommandLineParts, CsvAndTableShowNominalStandardAndError) {
  const std::vector<PartsCase> cases = Cases();
  const PartsCase& c = cases[1];
  const auto csv = RunCommandLine(Args(c, {"--format", "csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream lines(csv.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "form,name,kind,node_a,node_b,value,standard,error_percent,loss_ohms");
  int parts = 0;
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
    ASSERT_EQ(f.size(), 9u) << line;
    const double value = std::stod(f[5]), standard = std::stod(f[6]), loss = std::stod(f[8]);
    if (f[2] == "resistor") {
      EXPECT_EQ(standard, value) << line;
      EXPECT_EQ(loss, 0) << line;
      continue;
    }
    ++parts;
    EXPECT_NEAR(standard,
                BruteForceNearest(f[2] == "capacitor" ? ESeries::kE24 : ESeries::kE6, value),
                1e-6 * standard)
        << line;
    EXPECT_NEAR(std::stod(f[7]), (standard - value) / value * 100, 1e-4) << line;
    EXPECT_GT(loss, 0) << line;
  }
  EXPECT_EQ(parts, 10);

  const auto table = RunCommandLine(Args(c, {}));
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("\n Parts: standard values: capacitors E24, inductors E6; unloaded Q "
                           "at fc: inductors 80, capacitors 1000\n"),
            std::string::npos)
      << table.out;
  // Without part options the table has no part lines.
  std::vector<std::string> plain = {"design"};
  plain.insert(plain.end(), c.design.begin(), c.design.end());
  EXPECT_EQ(RunCommandLine(plain).out.find("Parts:"), std::string::npos);
  EXPECT_EQ(table.out.find(RunCommandLine(plain).out), 0u);
}

// The deck of -o is the one --format deck writes, with the realised values
// and the comment lines after the title.
TEST(CommandLineParts, DeckFileHasTheRealisedCircuit) {
  TempDirectory dir;
  const std::vector<PartsCase> cases = Cases();
  const PartsCase& c = cases[1];
  const auto run = RunCommandLine(Args(c, {"-o", "REAL.CIR"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string deck = TempDirectory::Read(dir.Path() / "REAL.CIR");
  EXPECT_EQ(deck, RunCommandLine(Args(c, {"--format", "deck"})).out);
  EXPECT_EQ(deck.substr(deck.find("\r\n") + 2, deck.find("* 3 dB") - deck.find("\r\n") - 2),
            "*Standard values : capacitors E24, inductors E6\r\n"
            "*Unloaded Q at fc : inductors 80, capacitors 1000\r\n");
  EXPECT_NE(deck.find("\r\n    RL2 "), std::string::npos) << deck;
  EXPECT_NE(deck.find("\r\n    RC1 "), std::string::npos) << deck;
}

TEST(CommandLineParts, RefusedPartOptions) {
  struct Refused {
    std::vector<std::string> parts;
    std::string message;
  };
  TempDirectory dir;
  for (const Refused& r : std::vector<Refused>{
           {{"--eseries", "E13"},
            "zandrift: --eseries 'E13' is not one of E6, E12, E24, E48, E96, E192\n"},
           {{"--eseries-c", "12"},
            "zandrift: --eseries-c '12' is not one of E6, E12, E24, E48, E96, E192\n"},
           {{"--eseries-l", ""},
            "zandrift: --eseries-l '' is not one of E6, E12, E24, E48, E96, E192\n"},
           {{"--ql", "0"}, "zandrift: --ql '0' is refused: a Q must be above 0 and finite\n"},
           {{"--qc", "-50"}, "zandrift: --qc '-50' is refused: a Q must be above 0 and finite\n"},
           {{"--qc", "1e39"}, "zandrift: --qc '1e39' is refused: a Q must be above 0 and finite\n"},
           {{"--ql", "100x"}, "zandrift: --ql: 'x' in '100x' is not an SI prefix\n"},
           // 3e38 / (2 pi 1 MHz 3.18 nF) is beyond the single range.
           {{"--qc", "3e38"},
            "zandrift: --qc '3e38' is refused: the loss resistance of C1 would be infinite for "
            "this design\n"},
           // 2 pi 1 MHz 15.9 uH / 1e-40 likewise.
           {{"--ql", "1e-40"},
            "zandrift: --ql '1e-40' is refused: the loss resistance of L2 would be infinite for "
            "this design\n"},
       }) {
    std::vector<std::string> args = {"design", "-f", "b", "-n", "3", "--fc", "1MHz", "-o", "X.CIR"};
    args.insert(args.end(), r.parts.begin(), r.parts.end());
    const auto run = RunCommandLine(args);
    EXPECT_EQ(run.status, 2) << r.message;
    EXPECT_EQ(run.err, r.message);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "X.CIR")) << r.message;
  }
}

}  // namespace
}  // namespace zd
