// The schematics `zandrift design` hands a design on as: the terminal drawing
// of the ladder the filter layer designs for the same options, in ASCII when
// asked or when the character set has no room beyond it; the KiCad and
// LTspice files read back as the deck's netlist; the SVG schematic beside
// another output, all or nothing; the extensions that name the formats.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "filter/ladder_design.h"
#include "support/command_line_run.h"
#include "support/schematic_readers.h"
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

// The deck prints a low-pass design's values to seven digits, any other
// band's to every digit.
constexpr double kSevenDigits = 5e-7;

TEST(CliSchematic, KicadAndLtspiceFilesReadBackAsTheDecksNetlist) {
  std::vector<Case> cases = Cases();
  // Parts as built: standard values and the loss resistors of finite Q.
  cases.push_back({With(cases[1].options, {"--eseries", "E12", "--ql", "60"}), cases[1].design,
                   "low-pass parts"});
  cases.push_back(
      {With(cases[3].options, {"--qc", "300", "--ql", "80"}), cases[3].design, "band-pass parts"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const testing::Netlist deck =
        testing::ReadDeck(RunCommandLine(Design(c, {"--format", "deck"})).out);
    ASSERT_GT(deck.size(), 4u);
    const double tolerance = c.design.band.kind == kLowPass ? kSevenDigits : 0.0;
    const testing::CommandLineRun kicad = RunCommandLine(Design(c, {"--format", "kicad"}));
    ASSERT_EQ(kicad.status, 0) << kicad.err;
    testing::ExpectDeckNetlist(testing::ReadKicad(kicad.out).drawing, deck, tolerance);
    const testing::CommandLineRun ltspice = RunCommandLine(Design(c, {"--format", "ltspice"}));
    ASSERT_EQ(ltspice.status, 0) << ltspice.err;
    testing::ExpectDeckNetlist(testing::ReadLtspice(ltspice.out).drawing, deck, tolerance);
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
