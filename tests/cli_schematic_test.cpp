// The schematics `zandrift design` hands a design on as: the terminal drawing
// of the ladder the filter layer designs for the same options, in ASCII when
// asked or when the character set has no room beyond it; the KiCad and
// LTspice files holding every part of the deck; the SVG schematic beside
// another output, all or nothing; the extensions that name the formats.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "filter/ladder_design.h"
#include "support/command_line_run.h"
#include "support/temp_directory.h"
#include "views/svg_schematic.h"
#include "views/text_schematic.h"

namespace zd {
namespace {

using testing::RunCommandLine;
using testing::ShellSettings;
using testing::TempDirectory;
using Args = std::vector<std::string>;
using enum BandKind;
constexpr LadderForm kShunt = LadderForm::kShuntCapacitorInput;
constexpr LadderForm kSeries = LadderForm::kSeriesInductorInput;

Args With(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// A ripple is accepted as a single, as the dialogue stores it.
const double kStoredTenthDb = static_cast<float>(0.1);

struct Case {
  Args options;
  LadderDesign design;  // the same design, as the filter layer takes it
  std::string title;    // the design's line, as a reader expects it
};

std::vector<Case> Cases() {
  return {
      {{"-f", "b", "-n", "3", "--fc", "1MHz"},
       {FilterFamily::kButterworth, 3, 0.0, kShunt, 50.0, LowPassBand(1e6)},
       "Butterworth lowpass, order 3, 50 ohm, fc 1 MHz, shunt first"},
      {{"-f", "t", "-n", "4", "-r", "0.5dB", "--rs", "75", "--fc", "2MHz", "--form", "series"},
       {FilterFamily::kTchebychev, 4, 0.5, kSeries, 75.0, LowPassBand(2e6)},
       "Tchebychev lowpass, order 4, 0.5 dB ripple, 75 ohm, fc 2 MHz, series first"},
      {{"-f", "b", "-n", "3", "--band", "hp", "--fc", "250k"},
       {FilterFamily::kButterworth, 3, 0.0, kShunt, 50.0, HighPassBand(2.5e5)},
       "Butterworth highpass, order 3, 50 ohm, fc 250 kHz, shunt first"},
      {{"-f", "b", "-n", "3", "--band", "bp", "--f1", "7MHz", "--f2", "7.3MHz", "--form", "l"},
       {FilterFamily::kButterworth, 3, 0.0, kSeries, 50.0, BandFromEdges(kBandPass, 7e6, 7.3e6)},
       "Butterworth bandpass, order 3, 50 ohm, f1 7 MHz, f2 7.3 MHz, series first"},
      {{"-f", "t", "-n", "3", "-r", "0.1", "--band", "bs", "--f1", "3MHz", "--f2", "5MHz"},
       {FilterFamily::kTchebychev, 3, kStoredTenthDb, kShunt, 50.0,
        BandFromEdges(kBandStop, 3e6, 5e6)},
       "Tchebychev bandstop, order 3, 0.1 dB ripple, 50 ohm, f1 3 MHz, f2 5 MHz, shunt first"},
  };
}

Args Design(const Case& c, const Args& more) { return With(With({"design"}, c.options), more); }

TEST(CliSchematic, TheDrawingIsTheLadderOfTheSameDesignInEitherCharacterSet) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.title);
    const Ladder ladder = DesignLadder(c.design);
    const SchematicDesign drawn{&ladder, c.title, c.design.band};
    const testing::CommandLineRun unicode = RunCommandLine(Design(c, {"--format", "schematic"}));
    ASSERT_EQ(unicode.status, 0) << unicode.err;
    EXPECT_EQ(unicode.out, RenderTextSchematic(drawn, SchematicCharset::kUnicode));
    const std::string ascii = RenderTextSchematic(drawn, SchematicCharset::kAscii);
    EXPECT_EQ(RunCommandLine(Design(c, {"--format", "schematic", "--ascii"})).out, ascii);
    EXPECT_EQ(
        RunCommandLine(Design(c, {"--format", "schematic"}), ShellSettings{.ascii_only = true}).out,
        ascii);
  }
}

// Columns as a terminal counts them: one for each character, not each byte.
int Columns(const std::string& line) {
  int columns = 0;
  for (unsigned char byte : line) columns += (byte & 0xC0) != 0x80;
  return columns;
}

TEST(CliSchematic, AnOrder13BandPassFitsEightyColumns) {
  const testing::CommandLineRun run =
      RunCommandLine({"design", "-f", "t", "-r", "0.5", "-n", "13", "--band", "bp", "--f1", "7MHz",
                      "--f2", "7.3MHz", "--format", "schematic"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_LE(Columns(line), kTextSchematicColumns) << line;
  }
  // The 13 arms and the terminations cannot stand in one row of 80 columns.
  EXPECT_GT(count, 10);
}

// The deck's part names: the source card and the indented element lines.
std::set<std::string> DeckParts(const std::string& deck) {
  std::set<std::string> parts;
  std::istringstream in(deck);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "IGEN" || (!line.empty() && line[0] == ' ' && !first.empty())) {
      parts.insert(first);
    }
  }
  return parts;
}

TEST(CliSchematic, KicadAndLtspiceFilesHoldEveryPartOfTheDeck) {
  std::vector<Case> cases = Cases();
  // Parts as built: standard values and the loss resistors of finite Q.
  cases.push_back({With(cases[1].options, {"--eseries", "E12", "--ql", "60"}), {}, "parts"});
  cases.push_back({With(cases[3].options, {"--qc", "300", "--ql", "80"}), {}, "band parts"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::set<std::string> parts =
        DeckParts(RunCommandLine(Design(c, {"--format", "deck"})).out);
    ASSERT_GT(parts.size(), 4u);
    const std::string kicad = RunCommandLine(Design(c, {"--format", "kicad"})).out;
    const std::string ltspice = RunCommandLine(Design(c, {"--format", "ltspice"})).out;
    EXPECT_TRUE(kicad.starts_with("(kicad_sch")) << kicad.substr(0, 40);
    EXPECT_TRUE(ltspice.starts_with("Version 4")) << ltspice.substr(0, 40);
    for (const std::string& part : parts) {
      EXPECT_NE(kicad.find("\"Reference\" \"" + part + "\""), std::string::npos) << part;
      EXPECT_NE(ltspice.find("SYMATTR InstName " + part + "\n"), std::string::npos) << part;
    }
  }
}

TEST(CliSchematic, TheExtensionsNameTheSchematicFormats) {
  TempDirectory dir;
  const Case c = Cases()[3];
  struct Named {
    std::string file;
    std::string format;
  };
  for (const Named& n : {Named{"bp.kicad_sch", "kicad"}, Named{"BP.KICAD_SCH", "kicad"},
                         Named{"bp.asc", "ltspice"}, Named{"bp.ASC", "ltspice"}}) {
    SCOPED_TRACE(n.file);
    ASSERT_EQ(RunCommandLine(Design(c, {"-o", n.file})).status, 0);
    EXPECT_EQ(TempDirectory::Read(dir.Path() / n.file),
              RunCommandLine(Design(c, {"--format", n.format})).out);
  }
}

TEST(CliSchematic, TheSvgSchematicGoesBesideTheOtherOutputOrNothingIsWritten) {
  TempDirectory dir;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.title);
    const Ladder ladder = DesignLadder(c.design);
    const std::string svg = RenderSvgSchematic({&ladder, c.title, c.design.band});
    const testing::CommandLineRun run = RunCommandLine(Design(c, {"--schematic", "s.svg"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, RunCommandLine(Design(c, {})).out);
    EXPECT_EQ(TempDirectory::Read(dir.Path() / "s.svg"), svg);
  }
  std::filesystem::remove(dir.Path() / "s.svg");
  const Case c = Cases()[0];
  const testing::CommandLineRun same =
      RunCommandLine(Design(c, {"-o", "x.cir", "--schematic", "x.cir"}));
  EXPECT_EQ(same.status, 2);
  EXPECT_NE(same.err.find("same file"), std::string::npos) << same.err;
  // A refused design writes neither output.
  const testing::CommandLineRun refused = RunCommandLine(
      {"design", "-f", "b", "-n", "3", "--fc", "-1", "-o", "y.cir", "--schematic", "y.svg"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(TempDirectory::Names(dir.Path()).empty());
}

}  // namespace
}  // namespace zd
