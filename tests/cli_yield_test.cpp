// `zandrift yield` as a user runs it: the same draws on any number of
// threads, the interval of the printed yield against the Wilson formula, the
// nominal gain against the Butterworth closed form, and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "support/command_line_run.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::RunCommandLine;
using testing::TempDirectory;

// The harmonic filter of a 40 m transmitter, parts at 5 % and 10 %: neither
// every copy passes nor none.
const std::vector<std::string> kHarmonicFilter = {
    "yield", "-f",      "t", "-r",      "0.1dB", "--fc",     "7.3MHz", "--fs",     "14MHz", "--as",
    "40.5",  "--tol-c", "5", "--tol-l", "10",    "--trials", "300",    "--points", "41"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(CliYield, SameSeedGivesTheSameBytesOnOneAndOnFourThreads) {
  for (const char* format : {"json", "text"}) {
    const auto one = RunCommandLine(With(kHarmonicFilter, {"--format", format, "--threads", "1"}));
    const auto four = RunCommandLine(With(kHarmonicFilter, {"--format", format, "--threads", "4"}));
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(four.status, 0) << four.err;
    EXPECT_EQ(one.out, four.out) << format;
    // Another seed draws other parts: the comparison above can fail.
    const auto other = RunCommandLine(
        With(kHarmonicFilter, {"--format", format, "--threads", "4", "--seed", "7"}));
    EXPECT_NE(one.out, other.out) << format;
  }
}

// The 95 % Wilson score interval, written out here from its definition.
struct Bounds {
  double lower, upper;
};
Bounds Wilson(double k, double n) {
  const double z = 1.959963984540054;
  const double p = k / n;
  const double centre = p + z * z / (2 * n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  return {(centre - half) / (1 + z * z / n), (centre + half) / (1 + z * z / n)};
}

TEST(CliYield, TheYieldLineCarriesTheWilsonIntervalOfItsCount) {
  const auto run = RunCommandLine(kHarmonicFilter);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::regex line(
      R"(yield: ([0-9.]+) % \(([0-9]+) of 300\), 95 % interval ([0-9.]+) % to ([0-9.]+) %)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.out, m, line)) << run.out;
  const int passed = std::stoi(m[2]);
  ASSERT_GT(passed, 0);
  ASSERT_LT(passed, 300);
  const Bounds w = Wilson(passed, 300);
  EXPECT_NEAR(std::stod(m[1]), 100.0 * passed / 300, 0.05);
  EXPECT_NEAR(std::stod(m[3]), 100.0 * w.lower, 0.05);
  EXPECT_NEAR(std::stod(m[4]), 100.0 * w.upper, 0.05);

  const auto json = RunCommandLine(With(kHarmonicFilter, {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["passed"].get<int>(), passed);
  // The default passband limit is the ripple as typed plus 0.5 dB.
  EXPECT_EQ(j["mask"]["passband_loss_db"].get<double>(), 0.6);
  EXPECT_NEAR(j["interval"]["lower"].get<double>(), w.lower, 1e-12);
  EXPECT_NEAR(j["interval"]["upper"].get<double>(), w.upper, 1e-12);
}

TEST(CliYield, TheNominalColumnIsTheButterworthResponse) {
  // Lossless, no standard values: the nominal ladder's gain is
  // -10 log10(1 + (f/fc)^2n) whatever the tolerance does to the rest.
  const auto run =
      RunCommandLine({"yield", "-f", "b", "-n", "5", "--fc", "1MHz", "--fs", "3MHz", "--as", "40",
                      "--trials", "50", "--points", "11", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream rows(run.out);
  std::string header;
  std::getline(rows, header);
  EXPECT_EQ(header,
            "frequency_hz,gain_nominal_db,gain_min_db,gain_p05_db,gain_median_db,gain_p95_db,"
            "gain_max_db");
  int count = 0;
  for (std::string row; std::getline(rows, row); ++count) {
    std::vector<double> v;
    std::istringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) v.push_back(std::stod(cell));
    ASSERT_EQ(v.size(), 7u) << row;
    const double exact = -10.0 * std::log10(1.0 + std::pow(v[0] / 1e6, 10));
    EXPECT_NEAR(v[1], exact, 1e-4) << row;
    EXPECT_LE(v[2], v[3]) << row;
    EXPECT_LE(v[3], v[4]) << row;
    EXPECT_LE(v[4], v[5]) << row;
    EXPECT_LE(v[5], v[6]) << row;
  }
  EXPECT_EQ(count, 11);
}

TEST(CliYield, ANominalDesignThatMissesTheMaskIsStillAnalysed) {
  // Order 3 is far from 40 dB at 14 MHz.
  const auto run = RunCommandLine({"yield", "-f", "t", "-r", "0.1", "-n", "3", "--fc", "7.3MHz",
                                   "--fs", "14MHz", "--as", "40", "--trials", "20"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("nominal: misses the mask by 28.94 dB; the trials are analysed all the "
                         "same\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("yield: 0.0 % (0 of 20)"), std::string::npos) << run.out;
}

TEST(CliYield, RefusalsAreOneLineAndWriteNothing) {
  const std::vector<std::string> base = {"yield", "-f",     "t",    "-r",    "0.1",  "-n", "5",
                                         "--fc",  "7.3MHz", "--fs", "14MHz", "--as", "40"};
  struct Case {
    std::vector<std::string> more;
    std::string line;
  };
  const Case cases[] = {
      {{"--tol", "0"}, "zandrift: --tol '0' must be above 0 and below 100 (percent)\n"},
      {{"--tol", "100"}, "zandrift: --tol '100' must be above 0 and below 100 (percent)\n"},
      {{"--tol-l", "-2"}, "zandrift: --tol-l '-2' must be above 0 and below 100 (percent)\n"},
      {{"--trials", "0"},
       "zandrift: --trials '0' is outside the range 1 to 1000000 (a whole number)\n"},
      {{"--ap", "0"}, "zandrift: --ap '0' must be above 0 dB\n"},
      {{"--dist", "flat"}, "zandrift: --dist 'flat' is not one of gauss, uniform\n"},
  };
  for (const Case& c : cases) {
    const auto run = RunCommandLine(With(base, c.more));
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err, c.line);
    EXPECT_EQ(run.out, "");
  }
  const auto no_fs = RunCommandLine({"yield", "-f", "b", "-n", "5", "--fc", "1MHz", "--as", "40"});
  EXPECT_EQ(no_fs.err, "zandrift: --fs is required: the mask's stopband edge\n");
}

TEST(CliYield, WritesTheEnvelopeAsSvgBesideTheText) {
  TempDirectory dir;
  const auto run = RunCommandLine(With(kHarmonicFilter, {"--svg", "band.svg", "-o", "y.csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string svg = TempDirectory::Read(dir.Path() / "band.svg");
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  // The two bands around the median and the nominal curve.
  const auto count = [&](const std::string& tag) {
    std::size_t n = 0;
    for (std::size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<polygon"), 2u);
  // The median, the nominal curve and the mask's two limits.
  EXPECT_EQ(count("<polyline"), 4u);
  const std::string csv = TempDirectory::Read(dir.Path() / "y.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 42);
}

}  // namespace
}  // namespace zd
