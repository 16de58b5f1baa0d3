// `zandrift response` run in-process: designs and saved decks give the
// ideal response of their family, broken decks and options are refused with
// one line and exit status 2, and the files it writes are whole.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_line_run.h"
#include "support/design_network.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::DesignCase;
using testing::IdealGainDb;
using testing::RunCommandLine;
using testing::TempDirectory;

struct CsvRow {
  double frequency_hz, gain_db, return_loss_db, vswr, phase_deg, group_delay_s;
};

std::vector<CsvRow> ParseCsv(const std::string& text) {
  std::vector<CsvRow> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "frequency_hz,gain_db,return_loss_db,vswr,phase_deg,group_delay_s");
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    CsvRow r{};
    EXPECT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf", &r.frequency_hz, &r.gain_db,
                          &r.return_loss_db, &r.vswr, &r.phase_deg, &r.group_delay_s),
              6)
        << line;
    rows.push_back(r);
  }
  return rows;
}

TEST(ResponseCommand, DesignsFollowTheIdealResponse) {
  const DesignCase d{FilterFamily::kTchebychev,        6,     0.5f,
                     LadderForm::kSeriesInductorInput, 75.0f, 455e3f};
  const auto run = RunCommandLine({"response", "-f", "t", "-n", "6", "-r", "0.5dB", "--rs", "75",
                                   "--fc", "455kHz", "--form", "l", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<CsvRow> rows = ParseCsv(run.out);
  ASSERT_EQ(rows.size(), 201u);
  EXPECT_NEAR(rows.front().frequency_hz, 4550.0, 1e-6);
  EXPECT_NEAR(rows.back().frequency_hz, 4.55e6, 1e-3);
  for (const CsvRow& r : rows) {
    const double ratio = r.frequency_hz / 455e3;
    if (ratio <= 2.0) {
      EXPECT_NEAR(r.gain_db, IdealGainDb(d, ratio), 0.01) << ratio;
    }
  }
}

// Without a terminal the table is the default; --linear, --from, --to and
// --points in the design's number syntax.
TEST(ResponseCommand, RangeOptionsAndDefaultFormat) {
  const auto run = RunCommandLine({"response", "-f", "b", "-n", "3", "--fc", "1MHz", "--from",
                                   "100k", "--to", "1.5meg", "--points", "15", "--linear"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("frequency    gain dB"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("1.00000 MHz    -3.0103"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("-3 dB at 1.0000 MHz"), std::string::npos);

  const auto plot = RunCommandLine({"response", "-f", "b", "-n", "3", "--fc", "1MHz", "--format",
                                    "plot", "--ascii", "--floor", "-40dB"});
  ASSERT_EQ(plot.status, 0) << plot.err;
  EXPECT_NE(plot.out.find(" -40+"), std::string::npos) << plot.out;
  const auto json = RunCommandLine(
      {"response", "-f", "b", "-n", "3", "--fc", "1MHz", "--format", "json", "--points", "7"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\n  \"points\": [", 0), 0u) << json.out.substr(0, 40);
}

// --points takes the number syntax of the other options as long as the
// value is a whole number: 1k is 1000 frequencies, spanning the same range.
TEST(ResponseCommand, PointsTakeTheNumberSyntax) {
  const std::vector<std::string> b5 = {"response", "-f",   "b",        "-n",  "5",
                                       "--fc",     "1MHz", "--format", "csv", "--points"};
  const auto run_with = [&](const std::string& points) {
    std::vector<std::string> args = b5;
    args.push_back(points);
    return RunCommandLine(args);
  };
  const std::pair<std::string, std::size_t> cases[] = {
      {"1k", 1000}, {"1e3", 1000}, {"1.000k", 1000}, {"10k", 10000}, {"1k5", 1500}, {"2", 2}};
  for (const auto& [text, count] : cases) {
    const auto run = run_with(text);
    ASSERT_EQ(run.status, 0) << text << ": " << run.err;
    const std::vector<CsvRow> rows = ParseCsv(run.out);
    ASSERT_EQ(rows.size(), count) << text;
    EXPECT_NEAR(rows.front().frequency_hz, 1e4, 1e-6) << text;
    EXPECT_NEAR(rows.back().frequency_hz, 1e7, 1e-3) << text;
  }
  EXPECT_EQ(run_with("1k").out, run_with("1000").out);

  const std::pair<std::string, std::string> refused[] = {
      {"2.5", "--points '2.5' must be a whole number, 1 to 1000000"},
      {"1.0005k", "--points '1.0005k' must be a whole number, 1 to 1000000"},
      // The single nearest is 1000; the text is still not a whole number.
      {"1.0000001k", "--points '1.0000001k' must be a whole number, 1 to 1000000"},
      {"0", "--points '0' is outside the range 1 to 1000000 (a whole number)"},
      {"1e7", "--points '1e7' is outside the range 1 to 1000000 (a whole number)"},
      {"1meg1", "--points '1meg1' is outside the range 1 to 1000000 (a whole number)"},
      {"5Hz", "--points: 'Hz' in '5Hz' is not an SI prefix"},
  };
  for (const auto& [text, line] : refused) {
    const auto run = run_with(text);
    EXPECT_EQ(run.status, 2) << text;
    EXPECT_EQ(run.err, "zandrift: " + line + "\n");
    EXPECT_EQ(run.out, "");
  }
}

// A saved deck reads back as its design: the same response to the digits
// the deck keeps, over the range of its .AC card.
TEST(ResponseCommand, SavedDecksGiveTheirDesignsResponse) {
  TempDirectory directory;
  const std::vector<std::string> design = {"-f", "t",    "-n",   "5",      "-r",
                                           "1",  "--fc", "2MHz", "--form", "c"};
  std::vector<std::string> save = {"design"};
  save.insert(save.end(), design.begin(), design.end());
  save.insert(save.end(), {"-o", "T5.CIR"});
  ASSERT_EQ(RunCommandLine(save).status, 0);

  const auto from_deck = RunCommandLine({"response", "T5.CIR", "--format", "csv"});
  ASSERT_EQ(from_deck.status, 0) << from_deck.err;
  const std::vector<CsvRow> deck_rows = ParseCsv(from_deck.out);
  ASSERT_EQ(deck_rows.size(), 201u);
  EXPECT_NEAR(deck_rows.front().frequency_hz, 2e6 / 20, 1e-3);
  EXPECT_NEAR(deck_rows.back().frequency_hz, 2e6 * 20, 1.0);

  std::vector<std::string> analyse = {"response", "--format", "csv",  "--from",
                                      "100k",     "--to",     "40MHz"};
  analyse.insert(analyse.end(), design.begin(), design.end());
  const std::vector<CsvRow> design_rows = ParseCsv(RunCommandLine(analyse).out);
  ASSERT_EQ(design_rows.size(), deck_rows.size());
  for (std::size_t i = 0; i < deck_rows.size(); ++i) {
    EXPECT_NEAR(deck_rows[i].gain_db, design_rows[i].gain_db,
                1e-4 + 1e-5 * std::abs(design_rows[i].gain_db));
  }
  // The readout's cutoff comes from the deck's comment.
  EXPECT_NE(from_deck.out.find("# fc 2.0000 MHz"), std::string::npos);
}

TEST(ResponseCommand, FilesAreWrittenBesideTheOutput) {
  TempDirectory directory;
  const auto run =
      RunCommandLine({"response", "-f", "b", "-n", "4", "--fc", "10MHz", "--svg", "plot.svg",
                      "--s2p", "filter.s2p", "--points", "11", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = TempDirectory::Read(directory.Path() / "plot.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  const std::string s2p = TempDirectory::Read(directory.Path() / "filter.s2p");
  EXPECT_NE(s2p.find("\n# HZ S RI R 50\n"), std::string::npos) << s2p;
  EXPECT_EQ(std::count(s2p.begin(), s2p.end(), '\n'), 3 + 1 + 11);
}

TEST(ResponseCommand, RefusedOptionsAndDecks) {
  TempDirectory directory;
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(directory.Path() / name) << text;
  };
  write("BROKEN.CIR",
        "title\nRGEN 1 0 50\nC1 1 0 1n\nL2 1 2 10u extra\nRLOAD 2 0 50\nIGEN 0 1 AC 1\n");
  write("NOLOAD.CIR", "title\nRGEN 1 0 50\nC1 1 0 1n\nRL 1 0 50\nIGEN 0 1 AC 1\n");
  write("VSRC.CIR", "title\r\nRGEN 1 0 50\r\nV1 1 0 AC 1\r\n");
  write("GOOD.CIR", "title\nRGEN 1 0 50\nC1 1 0 1n\nRLOAD 1 0 50\nIGEN 0 1 AC 1\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<std::string> b3 = {"response", "-f", "b", "-n", "3", "--fc", "1M"};
  const auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = b3;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  const Case cases[] = {
      {{"response", "BROKEN.CIR"}, "BROKEN.CIR line 4: L2 has more than two nodes"},
      {{"response", "NOLOAD.CIR"}, "NOLOAD.CIR: the deck has no load resistor RLOAD"},
      {{"response", "VSRC.CIR"}, "VSRC.CIR line 3: \"V1\" is not an element"},
      {{"response", "GOOD.CIR", "-n", "3"}, "exclude each other"},
      {{"response", "-f", "b", "-n", "3"}, "--fc is required"},
      {with({"--load", "RX"}), "--load names the load of a deck FILE"},
      {with({"--points", "0"}), "--points '0' is outside the range 1 to 1000000"},
      {with({"--points", "2.5"}), "--points '2.5'"},
      {with({"--from", "0"}), "--from '0' must be above 0 Hz"},
      {with({"--from", "1M", "--to", "1k"}), "--to '1k' must be above --from"},
      {with({"--from", "abc"}), "--from:"},
      {with({"--floor", "0"}), "--floor '0' is outside the range -999 to -1 dB"},
      {with({"--floor", "-1000"}), "--floor '-1000' is outside the range -999 to -1 dB"},
      {with({"--format", "svg"}), "--format 'svg' is not one of plot, table, csv, json"},
      {{"response", "-f", "b", "-n", "14", "--fc", "1M"},
       "--order '14' is outside the range 1 to 13"},
  };
  for (const Case& c : cases) {
    const auto run = RunCommandLine(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_TRUE(run.out.empty()) << c.message;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const auto missing = RunCommandLine({"response", "MISSING.CIR"});
  EXPECT_EQ(missing.status, 53);
  EXPECT_NE(missing.err.find("MISSING.CIR"), std::string::npos) << missing.err;
  // A deck without a cutoff comment is read against its half-power point,
  // or the --fc given: RC into 25 ohm has its -3 dB point at 1/(2 pi 25 1n).
  const auto good =
      RunCommandLine({"response", "GOOD.CIR", "--format", "csv", "--from", "1M", "--to", "10M"});
  ASSERT_EQ(good.status, 0) << good.err;
  EXPECT_NE(good.out.find("-3 dB at 6.3662 MHz"), std::string::npos) << good.out;
  EXPECT_NE(good.out.find("# fc 6.3662 MHz"), std::string::npos) << good.out;
}

}  // namespace
}  // namespace zd
