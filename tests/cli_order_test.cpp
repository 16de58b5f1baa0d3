// `zandrift order` and the designs that take --fs and --as in place of
// --order: the order and loss against the closed formulas of both families,
// the JSON read back, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "support/command_line_run.h"
#include "support/family_loss.h"

namespace zd {
namespace {

using testing::ButterworthLossDb;
using testing::RunCommandLine;
using testing::TchebychevLossDb;

struct OrderCase {
  std::vector<std::string> args;  // after "order"
  int order;
  double loss_db;  // the family's ideal loss at fs for that order
  double as_db;
};

std::vector<OrderCase> Cases() {
  return {
      // The transmitter's harmonic filter: 0.1 dB to 7.3 MHz, 40 dB at 14 MHz.
      {{"-f", "t", "-r", "0.1dB", "--fc", "7.3MHz", "--fs", "14MHz", "--as", "40dB"},
       6,
       TchebychevLossDb(6, 0.1, 14.0 / 7.3),
       40},
      {{"-f", "butterworth", "--fc", "1k", "--fs", "3.3k", "--as", "55"},
       6,
       ButterworthLossDb(6, 3.3),
       55},
      {{"-f", "b", "--fc", "1MHz", "--fs", "2MHz", "--as", "40"}, 7, ButterworthLossDb(7, 2.0), 40},
      {{"-f", "T", "-r", "500m", "--fc", "455kHz", "--fs", "1meg", "--as", "60"},
       7,
       TchebychevLossDb(7, 0.5, 1e6 / 455e3),
       60},
      // Met at order 13 with 0.9 dB to spare: the highest order, not refused.
      {{"-f", "b", "--fc", "1", "--fs", "1.5", "--as", "45"}, 13, ButterworthLossDb(13, 1.5), 45},
  };
}

// The printed loss is the built ladder's, which the stored single-precision
// values move from the ideal by up to about a thousandth of a dB (pinned to
// 1e-9 dB by the test of the built ladder below).
constexpr double kBuiltFromIdealDb = 2e-3;

TEST(CommandLineOrder, TextAndJsonGiveTheOrderItsLossAndTheMargin) {
  for (const OrderCase& c : Cases()) {
    std::vector<std::string> args = {"order"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto text = RunCommandLine(args);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        text.out, m, std::regex("order (\\d+)\nattenuation (\\S+) dB at fs\nmargin (\\S+) dB\n")))
        << text.out;
    EXPECT_EQ(std::stoi(m[1]), c.order) << text.out;
    EXPECT_NEAR(std::stod(m[2]), c.loss_db, kBuiltFromIdealDb) << text.out;
    EXPECT_NEAR(std::stod(m[3]), c.loss_db - c.as_db, kBuiltFromIdealDb) << text.out;

    args.insert(args.end(), {"--format", "json"});
    const auto json = RunCommandLine(args);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j.size(), 3u);
    EXPECT_EQ(j.at("order").get<int>(), c.order);
    EXPECT_NEAR(j.at("attenuation_db").get<double>(), c.loss_db, kBuiltFromIdealDb);
    EXPECT_NEAR(j.at("margin_db").get<double>(), c.loss_db - c.as_db, kBuiltFromIdealDb);
  }
}

// --fs and --as choose the order of the design: the same output as --order.
TEST(CommandLineOrder, DesignTakesFsAndAsInPlaceOfTheOrder) {
  for (const OrderCase& c : Cases()) {
    for (const char* format : {"table", "deck", "json"}) {
      std::vector<std::string> by_stopband = {"design", "--format", format};
      by_stopband.insert(by_stopband.end(), c.args.begin(), c.args.end());
      std::vector<std::string> by_order = {"design", "--format", format, "-n",
                                           std::to_string(c.order)};
      for (std::size_t i = 0; i < c.args.size(); i += 2) {
        if (c.args[i] != "--fs" && c.args[i] != "--as") {
          by_order.insert(by_order.end(), {c.args[i], c.args[i + 1]});
        }
      }
      const auto a = RunCommandLine(by_stopband);
      const auto b = RunCommandLine(by_order);
      ASSERT_EQ(a.status, 0) << a.err;
      ASSERT_EQ(b.status, 0) << b.err;
      EXPECT_EQ(a.out, b.out) << format;
    }
  }
}

// The attenuation `order` prints is the analysed response at fs of the
// design that --fs and --as choose.
TEST(CommandLineOrder, PrintedAttenuationIsTheAnalysedResponseAtFs) {
  for (const OrderCase& c : Cases()) {
    std::vector<std::string> order = {"order", "--format", "json"};
    order.insert(order.end(), c.args.begin(), c.args.end());
    const auto printed = RunCommandLine(order);
    ASSERT_EQ(printed.status, 0) << printed.err;
    std::string fs;
    for (std::size_t i = 0; i + 1 < c.args.size(); ++i) {
      if (c.args[i] == "--fs") fs = c.args[i + 1];
    }
    std::vector<std::string> response = {"response", "--format", "json",     "--from", fs,
                                         "--to",     fs,         "--points", "1"};
    response.insert(response.end(), c.args.begin(), c.args.end());
    const auto analysed = RunCommandLine(response);
    ASSERT_EQ(analysed.status, 0) << analysed.err;
    const double at_fs =
        -nlohmann::json::parse(analysed.out).at("points").at(0).at("gain_db").get<double>();
    EXPECT_NEAR(nlohmann::json::parse(printed.out).at("attenuation_db").get<double>(), at_fs, 0.001)
        << fs;
  }
}

// The order and its printed attenuation are those of the built ladder: the
// response of the chosen order at fs, to 1e-9 dB, for ripples from 0.001
// to 3 dB; the order below it misses the requirement as analysed. (The
// closed form differs from the built loss by up to a few thousandths of a
// dB here: 65.57116 against 65.575022 dB at 0.0012 dB.)
TEST(CommandLineOrder, TheOrderAndItsAttenuationAreTheBuiltLadders) {
  const auto loss_at_fs = [](const std::vector<std::string>& design, int n) {
    std::vector<std::string> args = {"response", "--format", "json",           "--from",
                                     "3MHz",     "--to",     "3MHz",           "--points",
                                     "1",        "-n",       std::to_string(n)};
    args.insert(args.end(), design.begin(), design.end());
    const auto run = RunCommandLine(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return -nlohmann::json::parse(run.out).at("points").at(0).at("gain_db").get<double>();
  };
  for (const char* ripple : {"0.001", "0.0012", "0.01", "0.1", "0.5", "1", "3"}) {
    const std::vector<std::string> design = {"-f", "t", "-r", ripple, "--fc", "1MHz"};
    std::vector<std::string> order = {"order", "--format", "json", "--fs", "3MHz", "--as", "60"};
    order.insert(order.end(), design.begin(), design.end());
    const auto printed = RunCommandLine(order);
    ASSERT_EQ(printed.status, 0) << printed.err;
    const nlohmann::json j = nlohmann::json::parse(printed.out);
    const int n = j.at("order").get<int>();
    const double built = loss_at_fs(design, n);
    EXPECT_NEAR(j.at("attenuation_db").get<double>(), built, 1e-9) << ripple;
    EXPECT_NEAR(j.at("margin_db").get<double>(), built - 60.0, 1e-9) << ripple;
    EXPECT_GE(built, 60.0) << ripple;
    if (n > 1) {
      EXPECT_LT(loss_at_fs(design, n - 1), 60.0) << ripple;
    }
  }
}

struct Refused {
  std::vector<std::string> args;
  std::string message;  // the whole line on the error stream
};

TEST(CommandLineOrder, RefusalsAreOneLineAndStatusTwo) {
  for (const Refused& r : std::vector<Refused>{
           {{"order", "-f", "b", "--fc", "1MHz", "--fs", "1MHz", "--as", "40"},
            "zandrift: --fs '1MHz' is refused: it must be above --fc '1MHz'\n"},
           {{"order", "-f", "t", "-r", "1", "--fc", "2MHz", "--fs", "1MHz", "--as", "40"},
            "zandrift: --fs '1MHz' is refused: it must be above --fc '2MHz'\n"},
           // log10(10^6 - 1) / (2 log10 1.1) = 72.47; order 13 reaches 11.112 dB.
           {{"order", "-f", "b", "--fc", "1MHz", "--fs", "1.1MHz", "--as", "60"},
            "zandrift: --as '60' at --fs '1.1MHz' needs order 73, above the highest order 13, "
            "which reaches 11.1120 dB there\n"},
           {{"design", "-f", "b", "--fc", "1MHz", "--fs", "1.1MHz", "--as", "60", "-o", "x.CIR"},
            "zandrift: --as '60' at --fs '1.1MHz' needs order 73, above the highest order 13, "
            "which reaches 11.1120 dB there\n"},
           {{"order", "-f", "b", "--fc", "1MHz", "--fs", "2MHz", "--as", "0"},
            "zandrift: --as '0' is refused: it must be above 0 dB and finite\n"},
           {{"order", "-f", "b", "--fc", "-1MHz", "--fs", "2MHz", "--as", "40"},
            "zandrift: --fc '-1MHz' is refused: it must be above 0 Hz and finite\n"},
           {{"order", "-f", "b", "--fc", "1e39", "--fs", "2e39", "--as", "40"},
            "zandrift: --fc '1e39' is refused: it must be above 0 Hz and finite\n"},
           {{"order", "-f", "b", "--fc", "1MHz", "--fs", "2 mhz", "--as", "40"},
            "zandrift: --fs: '2 mhz' is ambiguous: write 2MHz for megahertz or 2mHz for "
            "millihertz\n"},
           {{"order", "-f", "t", "--fc", "1MHz", "--fs", "2MHz", "--as", "40"},
            "zandrift: --ripple is required for a Tchebychev design\n"},
           {{"order", "-f", "t", "-r", "0", "--fc", "1MHz", "--fs", "2MHz", "--as", "40"},
            "zandrift: --ripple '0' is refused: it must be above 0 dB and finite\n"},
           {{"order", "-f", "b", "-r", "1", "--fc", "1MHz", "--fs", "2MHz", "--as", "40"},
            "zandrift: --ripple '1' is refused: a Butterworth design has no ripple\n"},
           {{"order", "-f", "b", "--fc", "1MHz", "--fs", "2MHz", "--as", "40", "--format", "csv"},
            "zandrift: --format 'csv' is not one of text, json\n"},
           {{"design", "-f", "b", "-n", "3", "--fc", "1MHz", "--fs", "2MHz", "--as", "40"},
            "zandrift: --order is refused together with --fs and --as\n"},
           {{"design", "-f", "b", "--fc", "1MHz", "--fs", "2MHz"},
            "zandrift: --as is required with --fs\n"},
           {{"design", "-f", "b", "--fc", "1MHz", "--as", "40"},
            "zandrift: --fs is required with --as\n"},
           {{"design", "-f", "b", "--fc", "1MHz"},
            "zandrift: --order is required, or --fs and --as\n"},
       }) {
    const auto run = RunCommandLine(r.args);
    EXPECT_EQ(run.status, 2) << r.message;
    EXPECT_EQ(run.err, r.message);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace zd
