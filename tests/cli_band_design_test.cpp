// `zandrift design` and `zandrift order` of high-pass, band-pass and
// band-stop designs run in-process: the band options refused in every
// wrong combination with one line, the orders against the closed formulas
// at the stopband frequency mapped onto the prototype, and the design's
// records against the band transform's closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "support/command_line_run.h"
#include "support/family_loss.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::ButterworthLossDb;
using testing::RippleEpsilonSquared;
using testing::RunCommandLine;
using testing::TchebychevLossDb;
using testing::TempDirectory;

using Args = std::vector<std::string>;

struct Refused {
  Args args;
  std::string line;
};

TEST(BandOptions, EveryWrongCombinationIsOneLineAndNothingWritten) {
  const Refused cases[] = {
      {{"design", "-f", "b", "-n", "3", "--band", "bp", "--fc", "1M"},
       "--fc is refused for a bandpass design: it takes --f1 and --f2, or --f0 and --bw"},
      {{"design", "-f", "b", "-n", "3", "--band", "hp", "--f1", "1M"},
       "--f1 is refused for a highpass design: it takes --fc"},
      {{"design", "-f", "b", "-n", "3", "--f0", "1M", "--fc", "1M"},
       "--f0 is refused for a lowpass design: it takes --fc"},
      {{"design", "-f", "b", "-n", "3", "--band", "HP"}, "--fc is required for a highpass design"},
      {{"design", "-f", "b", "-n", "3", "--band", "bp", "--f1", "1M"},
       "--f2 is required with --f1"},
      {{"design", "-f", "b", "-n", "3", "--band", "bs", "--f2", "1M"},
       "--f1 is required with --f2"},
      {{"design", "-f", "b", "-n", "3", "--band", "bp", "--f0", "1M"},
       "--bw is required with --f0"},
      {{"design", "-f", "b", "-n", "3", "--band", "bs", "--bw", "1k"},
       "--f0 is required with --bw"},
      {{"design", "-f", "b", "-n", "3", "--band", "bp", "--f1", "1M", "--f2", "2M", "--bw", "1k"},
       "--f1 and --bw exclude each other: give --f1 and --f2, or --f0 and --bw"},
      {{"design", "-f", "b", "-n", "3", "--band", "bandstop"},
       "--f1 and --f2, or --f0 and --bw, are required for a bandstop design"},
      {{"design", "-f", "b", "-n", "3", "--band", "bp", "--f1", "2M", "--f2", "1M"},
       "--f2 '1M' is refused: it must be above --f1 '2M'"},
      {{"design", "-f", "b", "-n", "3", "--band", "bp", "--f1", "0", "--f2", "1M"},
       "--f1 '0' is refused: it must be above 0 Hz and finite"},
      {{"design", "-f", "b", "-n", "3", "--band", "notch", "--fc", "1M"},
       "--band 'notch' is not one of lowpass, highpass, bandpass, bandstop, lp, hp, bp, bs"},
      {{"order", "-f", "b", "--band", "hp", "--fc", "1k", "--fs", "2k", "--as", "40"},
       "--fs '2k' is refused: for a highpass design it must lie below --fc"},
      {{"order", "-f", "b", "--band", "bp", "--f1", "1M", "--f2", "2M", "--fs", "3M", "--fs",
        "1.5M", "--as", "40"},
       "--fs '1.5M' is refused: for a bandpass design it must lie below 1.0000 MHz or above "
       "2.0000 MHz"},
      {{"order", "-f", "b", "--band", "bs", "--f1", "1M", "--f2", "2M", "--fs", "3M", "--as", "40"},
       "--fs '3M' is refused: for a bandstop design it must lie between 1.0000 MHz and 2.0000 MHz"},
      {{"order", "-f", "b", "--fc", "1M", "--fs", "2M", "--fs", "3M", "--as", "40"},
       "--fs '3M' is refused: a lowpass design takes one stopband frequency"},
      {{"order", "-f", "b", "--band", "bp", "--f1", "1M", "--f2", "2M", "--fs", "0.5M", "--fs",
        "3M", "--fs", "4M", "--as", "40"},
       "--fs '4M' is refused: a bandpass design takes at most two, one a side"},
      {{"response", "-f", "b", "-n", "3", "--band", "bp", "--f1", "1M"},
       "--f2 is required with --f1"},
      // Values a deck cannot print: R / (g wc) above the single range.
      {{"design", "-f", "b", "-n", "3", "--band", "hp", "--fc", "1e-38"},
       "--fc '1e-38' with --rs '50' is refused: L1 would leave the single-precision range"},
      {{"design", "-f", "b", "-n", "3", "--band", "bp", "--f1", "1", "--f2", "2", "--ql", "1e-38"},
       "--ql '1e-38' is refused: the loss resistance of L1 would be infinite for this design"},
  };
  TempDirectory dir;
  for (const Refused& c : cases) {
    Args args = c.args;
    if (args.front() == "design") args.insert(args.end(), {"-o", "out.CIR"});
    const auto run = RunCommandLine(args);
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err, "zandrift: " + c.line + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(TempDirectory::Names(dir.Path()).empty()) << c.line;
  }
}

// The closed-form bounds on the order, at the prototype frequency w.
double ButterworthBound(double as_db, double w) {
  return std::log10(std::pow(10.0, as_db / 10.0) - 1.0) / (2.0 * std::log10(w));
}
double TchebychevBound(double as_db, double ripple_db, double w) {
  const double ratio = (std::pow(10.0, as_db / 10.0) - 1.0) / RippleEpsilonSquared(ripple_db);
  return std::acosh(std::sqrt(ratio)) / std::acosh(w);
}

struct OrderCase {
  Args args;      // after "order"
  double ripple;  // 0: Butterworth
  double as_db;
  std::vector<double> w;  // each fs on the prototype's axis, worked out here
};

std::vector<OrderCase> OrderCases() {
  const auto bp = [](double f1, double f2, double fs) {
    return std::abs(fs * fs - f1 * f2) / (fs * (f2 - f1));
  };
  const auto bs = [&](double f1, double f2, double fs) { return 1.0 / bp(f1, f2, fs); };
  return {
      {{"-f", "b", "--band", "hp", "--fc", "1k", "--fs", "250", "--as", "40"}, 0, 40, {4.0}},
      {{"-f", "t", "-r", "0.5", "--band", "highpass", "--fc", "10MHz", "--fs", "4.3MHz", "--as",
        "55"},
       0.5,
       55,
       {10.0 / 4.3}},
      {{"-f", "b", "--band", "bp", "--f1", "7MHz", "--f2", "7.3MHz", "--fs", "6.5MHz", "--as",
        "40"},
       0,
       40,
       {bp(7e6, 7.3e6, 6.5e6)}},
      {{"-f", "t", "-r", "0.1", "--band", "bp", "--f1", "7MHz", "--f2", "7.3MHz", "--fs", "6.6MHz",
        "--fs", "7.9MHz", "--as", "50"},
       0.1,
       50,
       {bp(7e6, 7.3e6, 6.6e6), bp(7e6, 7.3e6, 7.9e6)}},
      {{"-f", "b", "--band", "bs", "--f1", "1MHz", "--f2", "2MHz", "--fs", "1.4MHz", "--as", "30"},
       0,
       30,
       {bs(1e6, 2e6, 1.4e6)}},
      {{"-f", "t", "-r", "1", "--band", "bs", "--f1", "88MHz", "--f2", "108MHz", "--fs", "95MHz",
        "--fs", "101MHz", "--as", "45"},
       1.0,
       45,
       {bs(88e6, 108e6, 95e6), bs(88e6, 108e6, 101e6)}},
  };
}

TEST(BandOrder, TheClosedFormulasAtTheMappedStopbandFrequency) {
  for (const OrderCase& c : OrderCases()) {
    double nearest = c.w.front();
    for (double w : c.w) nearest = std::min(nearest, w);
    const double bound = c.ripple > 0 ? TchebychevBound(c.as_db, c.ripple, nearest)
                                      : ButterworthBound(c.as_db, nearest);
    // No case sits on an integer, where rounding could go either way.
    ASSERT_GT(bound - std::floor(bound), 0.01) << c.args[2];
    const int n = static_cast<int>(std::ceil(bound));
    Args args = {"order"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--format", "json"});
    const auto run = RunCommandLine(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["order"].get<int>(), n) << c.args[2];
    double least = INFINITY;
    for (std::size_t i = 0; i < c.w.size(); ++i) {
      const double loss =
          c.ripple > 0 ? TchebychevLossDb(n, c.ripple, c.w[i]) : ButterworthLossDb(n, c.w[i]);
      least = std::min(least, loss);
      if (c.w.size() > 1) {
        EXPECT_NEAR(json["attenuations_db"][i].get<double>(), loss, 1e-6);
      }
    }
    EXPECT_NEAR(json["attenuation_db"].get<double>(), least, 1e-6);
    EXPECT_NEAR(json["margin_db"].get<double>(), least - c.as_db, 1e-6);

    // Each printed attenuation is the analysed response of the design of
    // that order at its fs.
    Args design_of_order = {"response", "--format", "json",           "--points",
                            "1",        "-n",       std::to_string(n)};
    std::vector<std::string> stopbands;
    for (std::size_t i = 0; i < c.args.size(); i += 2) {
      if (c.args[i] == "--fs") {
        stopbands.push_back(c.args[i + 1]);
      } else if (c.args[i] != "--as") {
        design_of_order.insert(design_of_order.end(), {c.args[i], c.args[i + 1]});
      }
    }
    for (std::size_t i = 0; i < stopbands.size(); ++i) {
      Args at_fs = design_of_order;
      at_fs.insert(at_fs.end(), {"--from", stopbands[i], "--to", stopbands[i]});
      const auto analysed = RunCommandLine(at_fs);
      ASSERT_EQ(analysed.status, 0) << analysed.err;
      const double loss =
          -nlohmann::json::parse(analysed.out)["points"][0]["gain_db"].get<double>();
      const double printed = stopbands.size() > 1 ? json["attenuations_db"][i].get<double>()
                                                  : json["attenuation_db"].get<double>();
      EXPECT_NEAR(printed, loss, 1e-6) << c.args[2] << " at " << stopbands[i];
    }

    // The design takes the same order from --fs and --as.
    Args design = {"design"};
    design.insert(design.end(), c.args.begin(), c.args.end());
    design.insert(design.end(), {"--format", "json"});
    const auto designed = RunCommandLine(design);
    ASSERT_EQ(designed.status, 0) << designed.err;
    EXPECT_EQ(nlohmann::json::parse(designed.out)["order"].get<int>(), n);
  }
}

TEST(BandOrder, TwoStopbandFrequenciesGiveALineEach) {
  const auto run = RunCommandLine({"order", "-f", "b", "--band", "bp", "--f1", "7MHz", "--f2",
                                   "7.3MHz", "--fs", "6.5MHz", "--fs", "8MHz", "--as", "40"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::regex_match(run.out, std::regex("order \\d+\nattenuation \\S+ dB at fs1\n"
                                                   "attenuation \\S+ dB at fs2\nmargin \\S+ dB\n")))
      << run.out;
}

// The band-pass transform of the prototype, Matthaei, Young and Jones 4.04:
// a shunt C of g becomes a parallel LC of C = g / (R B) and L = R B / (g w0^2);
// a series L of g a series LC of L = g R / B and C = B / (g R w0^2).
TEST(BandDesign, BandPassRecordsNameEachArmAndHoldTheTransformsValues) {
  const auto run = RunCommandLine({"design", "-f", "b", "-n", "3", "--band", "bp", "--f1", "1MHz",
                                   "--f2", "2MHz", "--rs", "75", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["band"], "bandpass");
  constexpr double kPi = std::numbers::pi;
  const double r = 75.0, b = 2 * kPi * 1e6, w0s = 4 * kPi * kPi * 2e12;
  const double g[] = {1.0, 2.0, 1.0};  // Butterworth order 3
  struct Expected {
    const char* name;
    int arm;
    const char* arm_kind;
    const char* arm_shape;
    double value;
  };
  const Expected shunt[] = {
      {"L1", 1, "shunt", "parallel LC", r * b / (g[0] * w0s)},
      {"C1", 1, "shunt", "parallel LC", g[0] / (r * b)},
      {"L2", 2, "series", "series LC", g[1] * r / b},
      {"C2", 2, "series", "series LC", b / (g[1] * r * w0s)},
      {"L3", 3, "shunt", "parallel LC", r * b / (g[2] * w0s)},
      {"C3", 3, "shunt", "parallel LC", g[2] / (r * b)},
  };
  const nlohmann::json& rows = json["ladders"]["shunt"];
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0]["name"], "RGEN");
  EXPECT_FALSE(rows[0].contains("arm"));
  EXPECT_EQ(rows[7]["name"], "RLOAD");
  for (std::size_t i = 0; i < std::size(shunt); ++i) {
    const nlohmann::json& row = rows[i + 1];
    EXPECT_EQ(row["name"], shunt[i].name);
    EXPECT_EQ(row["arm"], shunt[i].arm);
    EXPECT_EQ(row["arm_kind"], shunt[i].arm_kind);
    EXPECT_EQ(row["arm_shape"], shunt[i].arm_shape);
    EXPECT_NEAR(row["value"].get<double>(), shunt[i].value, 1e-12 * shunt[i].value);
  }
  EXPECT_EQ(json["ladders"]["series"][1]["arm_kind"], "series");
  EXPECT_EQ(json["ladders"]["series"][1]["arm_shape"], "series LC");
}

TEST(BandDesign, HighPassArmsAreSingleElements) {
  const auto run = RunCommandLine({"design", "-f", "b", "-n", "2", "--band", "hp", "--fc", "3kHz",
                                   "--rs", "8", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  // A shunt C of g becomes a shunt L of R / (g wc), a series L a series C of
  // 1 / (g R wc); g = sqrt 2 for both elements of order 2.
  const double wc = 2 * std::numbers::pi * 3e3, g = std::sqrt(2.0);
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(run.out, m, std::regex("\nshunt,L1,inductor,1,0,(\\S+),1,shunt,L\n")))
      << run.out;
  EXPECT_NEAR(std::stod(m[1]), 8.0 / (g * wc), 1e-12);
  ASSERT_TRUE(
      std::regex_search(run.out, m, std::regex("\nshunt,C2,capacitor,1,2,(\\S+),2,series,C\n")));
  EXPECT_NEAR(std::stod(m[1]), 1.0 / (g * 8.0 * wc), 1e-15);
}

// The series inductor of a narrow band-pass over its shunt inductor is
// g1 g2 (f0 / bw)^2: 1135.6 for Butterworth order 3 from 7 to 7.3 MHz, and
// 4 from 1 to 2 MHz.
TEST(BandDesign, TheSpreadOfTheValuesAndItsNote) {
  const auto narrow = RunCommandLine(
      {"design", "-f", "b", "-n", "3", "--band", "bp", "--f1", "7MHz", "--f2", "7.3MHz"});
  ASSERT_EQ(narrow.status, 0) << narrow.err;
  const double spread = 2.0 * 7e6 * 7.3e6 / (0.3e6 * 0.3e6);
  EXPECT_NE(narrow.out.find("spread L max/min 1135.6:1   C max/min 1135.6:1"), std::string::npos)
      << narrow.out;
  EXPECT_NEAR(spread, 1135.6, 0.05);
  EXPECT_NE(narrow.out.find("builders use a coupled-resonator form"), std::string::npos);
  const auto response = RunCommandLine({"response", "-f", "b", "-n", "3", "--band", "bp", "--f1",
                                        "7MHz", "--f2", "7.3MHz", "--format", "table"});
  EXPECT_NE(response.out.find("\nspread L max/min 1135.6:1"), std::string::npos);
  EXPECT_NE(response.out.find("coupled-resonator"), std::string::npos);

  const auto wide = RunCommandLine(
      {"design", "-f", "b", "-n", "3", "--band", "bp", "--f1", "1MHz", "--f2", "2MHz"});
  ASSERT_EQ(wide.status, 0) << wide.err;
  EXPECT_NE(wide.out.find("spread L max/min 4:1   C max/min 4:1"), std::string::npos) << wide.out;
  EXPECT_EQ(wide.out.find("coupled-resonator"), std::string::npos);
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

// The response's JSON readout carries the same spreads as numbers.
TEST(BandDesign, TheResponseReadoutHoldsTheSpreads) {
  const auto run =
      testing::RunCommandLine({"response", "-f", "b", "-n", "3", "--band", "bp", "--f1", "7MHz",
                               "--f2", "7.3MHz", "--format", "json", "--points", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json readout = nlohmann::json::parse(run.out)["readout"];
  const double spread = 2.0 * 7e6 * 7.3e6 / (0.3e6 * 0.3e6);
  EXPECT_NEAR(readout["inductor_spread"].get<double>(), spread, 1e-9 * spread);
  EXPECT_NEAR(readout["capacitor_spread"].get<double>(), spread, 1e-9 * spread);
}

// --band lowpass (or lp) is the design without --band, byte for byte.
TEST(BandDesign, AnExplicitLowPassIsTheDefault) {
  for (const std::string format : {"table", "deck", "json", "csv"}) {
    const Args base = {"design", "-f",      "t",         "-n",  "5",        "-r",  "0.5",
                       "--fc",   "10.7MHz", "--eseries", "E12", "--format", format};
    Args lp = base;
    lp.insert(lp.end(), {"--band", "LP"});
    const auto plain = testing::RunCommandLine(base);
    const auto explicit_band = testing::RunCommandLine(lp);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(explicit_band.out, plain.out) << format;
  }
}

}  // namespace
}  // namespace zd
