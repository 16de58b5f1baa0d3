// `zandrift response` of high-pass, band-pass and band-stop designs run
// in-process: every point follows the family's closed-form loss at the
// frequency mapped onto the low-pass prototype (computed here from the
// typed frequencies, not by the program's transform), and the readout's
// figures are the closed forms' (edges, ripple, attenuation, delay).
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_line_run.h"
#include "support/family_loss.h"

namespace zd {
namespace {

using testing::ButterworthLossDb;
using testing::RunCommandLine;
using testing::TchebychevLossDb;

enum class Band { kHighPass, kBandPass, kBandStop };

struct BandCase {
  std::vector<std::string> args;  // after "response"
  Band band;
  int order;
  double ripple_db;  // 0 for Butterworth
  // High-pass: fc; two-edge bands: f0^2 = f1 f2 and bw = f2 - f1.
  double fc;
  double f0_squared;
  double bw;
};

// The prototype frequency of each band, taken positive.
double Mapped(const BandCase& c, double f) {
  switch (c.band) {
    case Band::kHighPass:
      return c.fc / f;
    case Band::kBandPass:
      return std::abs(f * f - c.f0_squared) / (f * c.bw);
    case Band::kBandStop:
      return f * c.bw / std::abs(f * f - c.f0_squared);
  }
  return 0.0;
}

double ClosedFormLossDb(const BandCase& c, double f) {
  const double w = Mapped(c, f);
  return c.ripple_db > 0 ? TchebychevLossDb(c.order, c.ripple_db, w)
                         : ButterworthLossDb(c.order, w);
}

std::vector<BandCase> Cases() {
  return {
      {{"-f", "b", "-n", "5", "--band", "hp", "--fc", "1k"}, Band::kHighPass, 5, 0, 1e3, 0, 0},
      {{"-f", "t", "-n", "4", "-r", "0.5", "--band", "highpass", "--fc", "3.4k", "--form", "series",
        "--rs", "8"},
       Band::kHighPass,
       4,
       0.5,
       3.4e3,
       0,
       0},
      {{"-f", "b", "-n", "3", "--band", "BP", "--f1", "7MHz", "--f2", "7.3MHz"},
       Band::kBandPass,
       3,
       0,
       0,
       7e6 * 7.3e6,
       0.3e6},
      {{"-f", "t", "-n", "5", "-r", "0.1", "--band", "bandpass", "--f0", "10.7MHz", "--bw", "1MHz",
        "--form", "l"},
       Band::kBandPass,
       5,
       0.1,
       0,
       10.7e6 * 10.7e6,
       1e6},
      {{"-f", "b", "-n", "4", "--band", "bs", "--f1", "3k", "--f2", "30k", "--rs", "600"},
       Band::kBandStop,
       4,
       0,
       0,
       3e3 * 30e3,
       27e3},
      {{"-f", "t", "-n", "3", "-r", "1", "--band", "BandStop", "--f0", "1MHz", "--bw", "200k",
        "--form", "series"},
       Band::kBandStop,
       3,
       1.0,
       0,
       1e12,
       200e3},
  };
}

struct Row {
  double f, gain_db, group_delay_s;
};

std::vector<Row> CsvRows(const std::string& text) {
  std::vector<Row> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line) && !line.starts_with("#")) {
    std::vector<double> cells;
    std::istringstream fields(line);
    for (std::string x; std::getline(fields, x, ',');) cells.push_back(std::stod(x));
    rows.push_back({cells.at(0), cells.at(1), cells.at(5)});
  }
  return rows;
}

std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.begin(), "response");
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Far down the stopband the closed form is met as closely, but the deck's
// view of it is not useful; the comparison stops at this loss.
constexpr double kDeepestComparedDb = 150.0;
constexpr double kToleranceDb = 1e-3;

TEST(BandResponse, EveryPointFollowsTheClosedFormAtTheMappedFrequency) {
  for (const BandCase& c : Cases()) {
    const auto run = RunCommandLine(With(c.args, {"--format", "csv", "--points", "401"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Row> rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 401u);
    int compared = 0;
    for (const Row& r : rows) {
      const double loss = ClosedFormLossDb(c, r.f);
      if (loss > kDeepestComparedDb) continue;
      EXPECT_NEAR(r.gain_db, -loss, kToleranceDb) << c.args[5] << " at " << r.f;
      ++compared;
    }
    EXPECT_GT(compared, 150) << c.args[5];
  }
}

// The default range spans the band and a decade around it.
TEST(BandResponse, TheDefaultRangeSpansTheBandAndADecadeAround) {
  const auto hp = RunCommandLine(
      {"response", "-f", "b", "-n", "3", "--band", "hp", "--fc", "1k", "--format", "csv"});
  ASSERT_EQ(hp.status, 0) << hp.err;
  const std::vector<Row> hp_rows = CsvRows(hp.out);
  EXPECT_NEAR(hp_rows.front().f, 100.0, 1e-9);
  EXPECT_NEAR(hp_rows.back().f, 1e5, 1e-6);
  const auto bp = RunCommandLine({"response", "-f", "b", "-n", "3", "--band", "bp", "--f1", "1MHz",
                                  "--f2", "2MHz", "--format", "csv"});
  ASSERT_EQ(bp.status, 0) << bp.err;
  const std::vector<Row> bp_rows = CsvRows(bp.out);
  EXPECT_NEAR(bp_rows.front().f, 1e5, 1e-6);
  EXPECT_NEAR(bp_rows.back().f, 2e7, 1e-4);
}

nlohmann::json Readout(const std::vector<std::string>& args) {
  const auto run = RunCommandLine(With(args, {"--format", "json", "--points", "3"}));
  EXPECT_EQ(run.status, 0) << run.err;
  return nlohmann::json::parse(run.out)["readout"];
}

// The half-power frequency of a Tchebychev design, where eps^2 Tn(W)^2 = 1.
double TchebychevHalfPowerW(int n, double ripple_db) {
  return std::cosh(std::acosh(1.0 / std::sqrt(testing::RippleEpsilonSquared(ripple_db))) / n);
}

TEST(BandReadout, HighPassEdgeRippleAndSubharmonics) {
  const nlohmann::json b = Readout({"-f", "b", "-n", "5", "--band", "hp", "--fc", "1k"});
  EXPECT_NEAR(b["half_power_hz"].get<double>(), 1e3, 1e-6);
  EXPECT_NEAR(b["attenuations"][0]["frequency_hz"].get<double>(), 500.0, 1e-9);
  EXPECT_NEAR(b["attenuations"][0]["attenuation_db"].get<double>(), ButterworthLossDb(5, 2.0),
              kToleranceDb);
  EXPECT_NEAR(b["attenuations"][1]["attenuation_db"].get<double>(), ButterworthLossDb(5, 3.0),
              kToleranceDb);
  // With --fs and --as the order is the lowest that gives 30 dB at 1 kHz,
  // W = 3.4 on the prototype's axis.
  int n = 1;
  while (TchebychevLossDb(n, 0.5, 3.4) < 30.0) ++n;
  const nlohmann::json t =
      Readout({"-f", "t", "-r", "0.5", "--band", "hp", "--fc", "3.4k", "--fs", "1k", "--as", "30"});
  EXPECT_NEAR(t["ripple_db"].get<double>(), 0.5, kToleranceDb);
  EXPECT_NEAR(t["half_power_hz"].get<double>(), 3.4e3 / TchebychevHalfPowerW(n, 0.5), 1e-3);
  ASSERT_EQ(t["attenuations"].size(), 1u);
  EXPECT_NEAR(t["attenuations"][0]["attenuation_db"].get<double>(), TchebychevLossDb(n, 0.5, 3.4),
              kToleranceDb);
}

TEST(BandReadout, BandPassEdgesRippleAttenuationAndDelay) {
  const double f1 = 7e6, f2 = 7.3e6, f0 = std::sqrt(f1 * f2), bw = f2 - f1;
  const nlohmann::json b =
      Readout({"-f", "b", "-n", "3", "--band", "bp", "--f1", "7MHz", "--f2", "7.3MHz"});
  EXPECT_NEAR(b["lower_half_power_hz"].get<double>(), f1, 1e-3);
  EXPECT_NEAR(b["upper_half_power_hz"].get<double>(), f2, 1e-3);
  EXPECT_NEAR(b["centre_hz"].get<double>(), f0, 1e-6);
  const BandCase c{{}, Band::kBandPass, 3, 0, 0, f1 * f2, bw};
  EXPECT_NEAR(b["attenuations"][0]["attenuation_db"].get<double>(), ClosedFormLossDb(c, f0 - bw),
              kToleranceDb);
  EXPECT_NEAR(b["attenuations"][1]["attenuation_db"].get<double>(), ClosedFormLossDb(c, f0 + bw),
              kToleranceDb);
  // The prototype's delay at DC, 1 / sin(pi / 2n) s for Butterworth, times
  // the slope of the mapping at f0, 2 / (2 pi bw).
  const double delay = 2.0 / (2.0 * std::numbers::pi * bw) / std::sin(std::numbers::pi / 6.0);
  EXPECT_NEAR(b["centre_group_delay_s"].get<double>(), delay, 1e-6 * delay);
  EXPECT_GT(b["peak_group_delay_s"].get<double>(), delay);

  const nlohmann::json t = Readout(
      {"-f", "t", "-n", "5", "-r", "0.1", "--band", "bp", "--f0", "10.7MHz", "--bw", "1MHz"});
  EXPECT_NEAR(t["ripple_db"].get<double>(), 0.1, kToleranceDb);
  // The half-power points map onto +-W3 of the prototype: f^2 - W3 bw f - f0^2 = 0.
  const double w3 = TchebychevHalfPowerW(5, 0.1);
  const double half = w3 * 1e6 / 2.0;
  EXPECT_NEAR(t["upper_half_power_hz"].get<double>(), half + std::hypot(half, 10.7e6), 1e-2);
  EXPECT_NEAR(t["lower_half_power_hz"].get<double>(), -half + std::hypot(half, 10.7e6), 1e-2);
}

TEST(BandReadout, BandStopEdgesCentreLossAndLeastLossInside) {
  const nlohmann::json b =
      Readout({"-f", "b", "-n", "4", "--band", "bs", "--f1", "3k", "--f2", "30k"});
  EXPECT_NEAR(b["lower_half_power_hz"].get<double>(), 3e3, 1e-6);
  EXPECT_NEAR(b["upper_half_power_hz"].get<double>(), 30e3, 1e-5);
  // The least loss from f1 to f2 is at its ends: 3.0103 dB.
  EXPECT_NEAR(b["least_stopband_loss_db"].get<double>(), 10 * std::log10(2.0), kToleranceDb);
  EXPECT_GT(b["centre_loss_db"].get<double>(), 150.0);
  const BandCase c{{}, Band::kBandStop, 3, 1.0, 0, 1e12, 200e3};
  int n = 1;
  while (ClosedFormLossDb({{}, Band::kBandStop, n, 1.0, 0, 1e12, 200e3}, 990e3) < 80.0) ++n;
  const nlohmann::json t = Readout({"-f", "t", "-r", "1", "--band", "bs", "--f0", "1MHz", "--bw",
                                    "200k", "--fs", "990k", "--as", "80"});
  EXPECT_NEAR(t["least_stopband_loss_db"].get<double>(), 1.0, kToleranceDb);
  EXPECT_NEAR(t["ripple_db"].get<double>(), 1.0, kToleranceDb);
  EXPECT_NEAR(t["attenuations"][0]["attenuation_db"].get<double>(),
              ClosedFormLossDb({{}, Band::kBandStop, n, 1.0, 0, 1e12, 200e3}, 990e3), kToleranceDb);
  EXPECT_LT(ClosedFormLossDb(c, 990e3), 80.0);  // the order was raised for it
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

int Columns(const std::string& line) {
  int n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

// The longest readouts (parts beside the nominal circuit, two stopband
// frequencies) still leave a plot of 24 lines within 80 columns, with a
// mark at each edge of the band.
TEST(BandPlot, FitsTheScreenWithAMarkAtEachEdge) {
  struct PlotCase {
    std::vector<std::string> args;
    std::size_t marks;
  };
  // Each edge of a band has its mark (7 and 7.3 MHz fall in neighbouring
  // columns of a two-decade axis of 75); a high-pass has its one at fc.
  const std::vector<PlotCase> cases = {
      {{"-f",     "t",    "-r",     "0.5",  "--band", "bp",   "--f1", "7MHz",      "--f2",
        "7.3MHz", "--fs", "6.5MHz", "--fs", "8MHz",   "--as", "40",   "--eseries", "E12",
        "--ql",   "200",  "--qc",   "1000", "--from", "1M",   "--to", "100M"},
       2},
      {{"-f",   "b",    "--band", "bs", "--f1", "1M",  "--f2",   "2M",   "--fs", "1.3M",
        "--fs", "1.6M", "--as",   "30", "--qc", "300", "--from", "100k", "--to", "10M"},
       2},
      {{"-f", "t", "-r", "1", "-n", "7", "--band", "hp", "--fc", "3.4k", "--eseries", "E6"}, 1},
  };
  for (const auto& [args, expected_marks] : cases) {
    std::vector<std::string> line = {"response"};
    line.insert(line.end(), args.begin(), args.end());
    line.insert(line.end(), {"--format", "plot"});
    const auto run = RunCommandLine(line);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream in(run.out);
    int lines = 0;
    std::string axis;
    for (std::string l; std::getline(in, l); ++lines) {
      EXPECT_LE(Columns(l), 80) << l;
      if (l.find("└") != std::string::npos) axis = l;
    }
    EXPECT_EQ(lines, 24) << run.out;
    std::size_t marks = 0;
    for (std::size_t at = axis.find("▲"); at != std::string::npos; at = axis.find("▲", at + 1)) {
      ++marks;
    }
    EXPECT_EQ(marks, expected_marks) << axis;
  }
}

}  // namespace
}  // namespace zd
