// `zandrift response` of a design built from standard values and parts of
// finite Q: its columns are the response of the deck that `design` writes
// for the same parts, its nominal_ columns and readout those of the design
// without them, and the plot draws both.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_line_run.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::RunCommandLine;
using testing::TempDirectory;

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

nlohmann::json Json(const std::vector<std::string>& args) {
  const auto run = RunCommandLine(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return nlohmann::json::parse(run.out);
}

struct Case {
  std::vector<std::string> design;
  std::vector<std::string> parts;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {{"-f", "t", "-r", "0.1", "--fc", "7.3MHz", "--fs", "14MHz", "--as", "40"},
       {"--eseries", "E12", "--ql", "150", "--qc", "500"}},
      {{"-f", "b", "-n", "5", "--rs", "600", "--fc", "3.4k", "--form", "series"},
       {"--eseries-c", "E24", "--eseries-l", "E6"}},
      {{"-f", "t", "-r", "0.5", "-n", "7", "--fc", "455k"}, {"--ql", "40"}},
  };
  return cases;
}

const std::vector<std::string> kGrid = {"--from", "10k", "--to", "100MHz", "--points", "61"};

TEST(ResponseWithParts, RealisedColumnsAreTheDecksAndNominalOnesTheDesigns) {
  TempDirectory dir;
  for (const Case& c : Cases()) {
    const auto saved =
        RunCommandLine(Joined(Joined({"design"}, c.design), Joined(c.parts, {"-o", "R.CIR"})));
    ASSERT_EQ(saved.status, 0) << saved.err;
    const nlohmann::json both = Json(Joined(Joined({"response"}, c.design),
                                            Joined(c.parts, Joined(kGrid, {"--format", "json"}))));
    const nlohmann::json deck = Json(Joined({"response", "R.CIR", "--format", "json"}, kGrid));
    const nlohmann::json nominal =
        Json(Joined(Joined({"response"}, c.design), Joined(kGrid, {"--format", "json"})));
    const auto& p = both.at("points");
    ASSERT_EQ(p.size(), 61u);
    for (std::size_t k = 0; k < p.size(); ++k) {
      SCOPED_TRACE(p[k].at("frequency_hz").get<double>());
      const auto& d = deck.at("points")[k];
      const auto& n = nominal.at("points")[k];
      // The deck prints seven digits of each single.
      EXPECT_NEAR(p[k].at("gain_db").get<double>(), d.at("gain_db").get<double>(), 1e-4);
      EXPECT_NEAR(p[k].at("phase_deg").get<double>(), d.at("phase_deg").get<double>(), 1e-3);
      for (const char* key : {"gain_db", "return_loss_db", "phase_deg", "group_delay_s"}) {
        EXPECT_EQ(p[k].at(std::string("nominal_") + key), n.at(key)) << key;
      }
    }
    for (const auto& [key, value] : nominal.at("readout").items()) {
      EXPECT_EQ(both.at("readout").at("nominal_" + key), value) << key;
    }
    EXPECT_NEAR(both.at("readout").at("ripple_db").get<double>(),
                deck.at("readout").at("ripple_db").get<double>(), 1e-4);
    EXPECT_NEAR(both.at("readout").at("dc_gain_db").get<double>(),
                deck.at("readout").at("dc_gain_db").get<double>(), 1e-4);
  }
}

TEST(ResponseWithParts, CsvTableAndPlotShowBothCircuits) {
  const Case& c = Cases()[0];
  const auto csv = RunCommandLine(
      Joined(Joined({"response"}, c.design), Joined(c.parts, Joined(kGrid, {"--format", "csv"}))));
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream lines(csv.out);
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header,
            "frequency_hz,gain_db,return_loss_db,vswr,phase_deg,group_delay_s,nominal_gain_db,"
            "nominal_return_loss_db,nominal_vswr,nominal_phase_deg,nominal_group_delay_s");
  std::string row;
  std::getline(lines, row);
  EXPECT_EQ(std::count(row.begin(), row.end(), ','), 10) << row;

  for (const char* format : {"plot", "table"}) {
    const auto run = RunCommandLine(
        Joined(Joined({"response"}, c.design), Joined(c.parts, {"--format", format})));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line :
         {"\n                 -3 dB     ripple      at fs     min RL    DC loss\n",
          "\nnominal     ", "\nrealised    ", "\nchange   "}) {
      EXPECT_NE(run.out.find(line), std::string::npos) << format << ": " << line << "\n" << run.out;
    }
    // The order's attenuation at fs, 43.742 dB, is the nominal one.
    EXPECT_NE(run.out.find("\nnominal     7.9784 MHz   0.100 dB  43.742 dB"), std::string::npos)
        << run.out;
  }
  const auto plot =
      RunCommandLine(Joined(Joined({"response"}, c.design), Joined(c.parts, {"--format", "plot"})));
  EXPECT_NE(plot.out.find("█ nominal  × realised"), std::string::npos) << plot.out;
  EXPECT_NE(plot.out.find("×"), plot.out.rfind("×")) << plot.out;
  const auto ascii = RunCommandLine(
      Joined(Joined({"response"}, c.design), Joined(c.parts, {"--format", "plot", "--ascii"})));
  EXPECT_NE(ascii.out.find(": nominal  * realised"), std::string::npos) << ascii.out;
}

TEST(ResponseWithParts, PartOptionsApplyToDesignsOnly) {
  TempDirectory dir;
  ASSERT_EQ(RunCommandLine({"design", "-f", "b", "-n", "3", "--fc", "1MHz", "-o", "D.CIR"}).status,
            0);
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{"--eseries", "E12"}, {"--ql", "100"}, {"--fs", "2MHz"}}) {
    const auto run = RunCommandLine(Joined({"response", "D.CIR"}, extra));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zandrift: a deck FILE and " + extra[0] +
                           " exclude each other: the option applies to a design\n");
  }
  const auto bad = RunCommandLine({"response", "-f", "b", "-n", "3", "--fc", "1MHz", "--qc", "0"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "zandrift: --qc '0' is refused: a Q must be above 0 and finite\n");
}

// The plot's title is the design's whole title, broken between words when
// it is longer than a line, and its legend is whole beside it, under it or
// beside the readout; no line is wider than the screen.
TEST(ResponsePlotLayout, TitleAndLegendAreWholeWithinEightyColumns) {
  struct PlotCase {
    std::vector<std::string> args;
    std::string legend;
  };
  const std::vector<std::string> tcheby = {"-f", "t", "-r", "0.1", "--fc", "7.3MHz", "-n", "7"};
  const std::vector<PlotCase> cases = {
      {tcheby, "█ gain  ·· -3 dB  ▲ fc"},
      {Joined(tcheby, {"--rs", "4k7", "--form", "series", "--return-loss"}),
       "█ gain  • RL  ·· -3 dB  ▲ fc"},
      {Joined(tcheby, {"--eseries", "E12", "--ql", "150", "--qc", "500"}),
       "█ nominal  × realised  ·· -3 dB  ▲ fc"},
      {Joined(tcheby, {"--eseries-c", "E12", "--eseries-l", "E6", "--ql", "150", "--qc", "500",
                       "--rs", "4k7", "--form", "series", "--return-loss"}),
       "█ nominal  × realised  • RL  ·· -3 dB  ▲ fc"},
      {Joined(tcheby,
              {"--eseries-c", "E12", "--eseries-l", "E6", "--ql", "150", "--qc", "500", "--ascii"}),
       ": nominal  * realised  -- -3 dB  ^ fc"},
  };
  const auto code_points = [](const std::string& s) {
    return std::count_if(s.begin(), s.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  };
  for (const PlotCase& c : cases) {
    const auto table = RunCommandLine(Joined(Joined({"response"}, c.args), {"--format", "table"}));
    const auto plot = RunCommandLine(Joined(Joined({"response"}, c.args), {"--format", "plot"}));
    ASSERT_EQ(plot.status, 0) << plot.err;
    const std::string title = table.out.substr(0, table.out.find('\n'));
    SCOPED_TRACE(title + "\n" + plot.out);
    std::vector<std::string> lines;
    std::istringstream in(plot.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines.size(), 24u);
    for (const std::string& line : lines) EXPECT_LE(code_points(line), 80) << line;
    EXPECT_NE(plot.out.find(c.legend), std::string::npos);
    // The lines above the 0 dB row, without the legend, read as the title.
    std::string header;
    for (const std::string& line : lines) {
      if (line.rfind("   0", 0) == 0) break;
      std::string words = line.substr(0, line.find(c.legend));
      words.erase(words.find_last_not_of(' ') + 1);
      if (words.empty()) continue;
      header += (header.empty() ? "" : " ") + words;
    }
    EXPECT_EQ(header, title);
  }
}

}  // namespace
}  // namespace zd
