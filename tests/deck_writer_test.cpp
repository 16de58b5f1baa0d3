// The deck writer: the labels it lists, the deck files byte for byte, the
// screen deck, and the file name it asks for.
#include "deck/deck_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "deck/netlist_labels_builder.h"
#include "screens/deck_save.h"
#include "platform/runtime_error.h"
#include "support/design_fixture.h"
#include "support/string_target.h"
#include "support/temp_directory.h"
#include "support/test_session.h"

namespace zd {
namespace {

using testing::TempDirectory;
using testing::TestSession;
using enum FilterFamily;
using enum LadderForm;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

// A design of 50 ohm at 1 MHz in a fresh working directory, saved as the
// design dialogue saves it.
class DeckWriterTest : public testing::DesignFixture {
 protected:
  // Types the answer to the file-name prompt and saves.
  void Save(const std::string& answer, FilterFamily family, std::optional<LadderForm> form,
            FilterOrder n) {
    t.keys.Type(answer).Enter();
    BuildNetlistLabels(n, t.state.labels);
    SaveNetlistDeck(t.session, family, form, n, t.state.design.SourceResistance,
                    t.state.design.CutoffFrequency);
  }

  std::vector<std::string> SavedLines(const std::string& name) {
    return SplitLines(TempDirectory::Read(directory.Path() / name));
  }
};

TEST_F(DeckWriterTest, ButterworthShuntCapacitorExample) {
  Design(kButterworth, 3);
  Save("BW3", kButterworth, kShuntCapacitorInput, 3);
  EXPECT_EQ(TempDirectory::Read(directory.Path() / "BW3.CIR"),
            Lines({
                "BUTTERWORTH LOWPASS FILTER             ORDER :  3",
                "* 3 dB Cutoff :  1.000000E+06 Hz",
                "*   SHUNT CAPACITOR INPUT      ",
                "    RGEN    1    0     5.000000E+01     ",
                "    C1      1    0     3.183099E-09     ",
                "    L2      1    2     1.591549E-05     ",
                "    C3      2    0     3.183099E-09     ",
                "    RLOAD    2    0    5.000000E+01     ",
                "*End of circuit",
                "IGEN 0 1 AC  4.0000E-02 PULSE(0  4.0000E-02 0  5.00E-08  5.00E-08  1.000E-05) ",
                ".AC DEC 50   5.000000E+04   2.000000E+07",
                ".TRAN   5.000000E-08   1.500000E-05",
                ".PROBE   V(1)   V( 2)",
                ".END",
            }));
  EXPECT_EQ(t.state.design.DeckFileName, "BW3.CIR");
}

TEST_F(DeckWriterTest, ButterworthSeriesInductorExample) {
  Design(kButterworth, 3);
  Save("BW3", kButterworth, kSeriesInductorInput, 3);
  EXPECT_EQ(TempDirectory::Read(directory.Path() / "BW3.CIR"),
            Lines({
                "BUTTERWORTH LOWPASS FILTER            ORDER :  3",
                "* 3 dB Cutoff :  1.000000E+06 Hz",
                "*   SERIES INDUCTOR INPUT      ",
                "    RGEN    1    0     5.000000E+01     ",
                "    L1      1    2     7.957747E-06     ",
                "    C2      2    0     6.366197E-09     ",
                "    L3      2    3     7.957747E-06     ",
                "    RLOAD   0     3    5.000000E+01     ",
                "*End of circuit",
                "IGEN 0 1 AC  4.0000E-02 PULSE(0  4.0000E-02 0  5.00E-08  5.00E-08  1.000E-05) ",
                ".AC DEC 50   5.000000E+04   2.000000E+07",
                ".TRAN   5.000000E-08   1.500000E-05",
                ".PROBE   V(1)   V( 3)",
                ".END",
            }));
}

TEST_F(DeckWriterTest, TchebychevTitlesAndRippleComment) {
  struct Case {
    LadderForm form;
    std::string title;
    std::string form_comment;
  };
  for (const Case& c : {Case{kShuntCapacitorInput, "TCHEBYCHEV LOWPASS FILTER           ORDER :  3",
                             "*   SHUNT CAPACITOR INPUT      "},
                        Case{kSeriesInductorInput, "TCHEBYCHEV LOWPASS FILTER            ORDER :  3",
                             "*   SERIES INDUCTOR INPUT      "}}) {
    Design(kTchebychev, 3, 0.1f);
    Save("CH3", kTchebychev, c.form, 3);
    const std::vector<std::string> lines = SavedLines("CH3.CIR");
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], c.title);
    EXPECT_EQ(lines[1], "*0.100 dB Cutoff :  1.000000E+06 Hz");
    EXPECT_EQ(lines[2], c.form_comment);
  }
}

TEST_F(DeckWriterTest, RippleTooWideForItsFieldIsMarked) {
  Design(kTchebychev, 3, 12.5f);
  Save("CH3", kTchebychev, kShuntCapacitorInput, 3);
  EXPECT_EQ(SavedLines("CH3.CIR")[1], "*%12.500 dB Cutoff :  1.000000E+06 Hz");
}

// The name and node-pair fields of the element lines, and the probe line, for
// orders at both ends of the range.
struct LadderCase {
  FilterOrder n;
  LadderForm form;
  std::vector<std::string> first_rows;  // from RGEN on
  std::vector<std::string> last_rows;   // up to RLOAD
  std::string probe;
};

TEST_F(DeckWriterTest, NamesNodesLoadAndProbeOfBothForms) {
  const std::vector<LadderCase> cases = {
      {1,
       kShuntCapacitorInput,
       {"    RGEN    1    0 ", "    C1      1    0 "},
       {"    RLOAD    1    0"},
       ".PROBE   V(1)   V( 1)"},
      {1,
       kSeriesInductorInput,
       {"    RGEN    1    0 ", "    L1      1    2 "},
       {"    RLOAD   0     2"},
       ".PROBE   V(1)   V( 2)"},
      {2,
       kShuntCapacitorInput,
       {"    RGEN    1    0 ", "    C1      1    0 ", "    L2      1    2 "},
       {"    RLOAD    2    0"},
       ".PROBE   V(1)   V( 2)"},
      {2,
       kSeriesInductorInput,
       {"    RGEN    1    0 ", "    L1      1    2 ", "    C2      2    0 "},
       {"    RLOAD   0     2"},
       ".PROBE   V(1)   V( 2)"},
      {13,
       kShuntCapacitorInput,
       {"    RGEN    1    0 ", "    C1      1    0 ", "    L2      1    2 "},
       {"    L10     5    6 ", "    C11     6    0 ", "    L12     6    7 ", "    C13     7    0 ",
        "    RLOAD    7    0"},
       ".PROBE   V(1)   V( 7)"},
      {13,
       kSeriesInductorInput,
       {"    RGEN    1    0 ", "    L1      1    2 ", "    C2      2    0 "},
       {"    C10     6    0 ", "    L11     6    7 ", "    C12     7    0 ", "    L13     7    8 ",
        "    RLOAD   0     8"},
       ".PROBE   V(1)   V( 8)"},
  };
  for (const LadderCase& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n) + ", column " + std::to_string(ElementColumn(c.form)));
    Design(kButterworth, c.n);
    Save("LADDER", kButterworth, c.form, c.n);
    const std::vector<std::string> lines = SavedLines("LADDER.CIR");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.n + 11));
    const std::size_t load = 3 + c.n + 1;
    for (std::size_t i = 0; i < c.first_rows.size(); ++i) {
      EXPECT_EQ(lines[3 + i].substr(0, 19), c.first_rows[i]);
    }
    for (std::size_t i = 0; i < c.last_rows.size(); ++i) {
      EXPECT_EQ(lines[load + 1 - c.last_rows.size() + i].substr(0, 19), c.last_rows[i]);
    }
    for (std::size_t i = 3; i <= load; ++i) EXPECT_EQ(lines[i].size(), 40u) << lines[i];
    EXPECT_EQ(lines[load + 1], "*End of circuit");
    EXPECT_EQ(lines[c.n + 9], c.probe);
    EXPECT_EQ(lines.back(), ".END");
  }
}

TEST(WriteAnalysisCards, DerivedTimesComeFromTheRoundedPeriod) {
  // With these cutoffs a time taken from the unrounded period 1/fc would
  // differ in the last digit shown.
  struct Case {
    float fc;
    std::string tran;
  };
  for (const Case& c : {Case{1.001e6f, ".TRAN   4.995005E-08   1.498502E-05"},
                        Case{10070.0f, ".TRAN   4.965244E-06   1.489573E-03"}}) {
    testing::StringTarget deck;
    WriteAnalysisCards(deck, {.order = 3, .source_resistance = 50.0f, .cutoff_frequency = c.fc});
    const std::vector<std::string> lines = SplitLines(deck.text);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], c.tran);
  }
  testing::StringTarget deck;
  WriteAnalysisCards(deck, {.form = LadderForm::kSeriesInductorInput,
                            .order = 4,
                            .source_resistance = 75.0f,
                            .cutoff_frequency = 1.001e6f});
  EXPECT_EQ(deck.text, Lines({
                           "IGEN 0 1 AC  2.6667E-02 PULSE(0  2.6667E-02 0  5.00E-08  5.00E-08  "
                           "9.990E-06) ",
                           ".AC DEC 50   5.005000E+04   2.002000E+07",
                           ".TRAN   4.995005E-08   1.498502E-05",
                           ".PROBE   V(1)   V( 3)",
                           ".END",
                       }));
}

TEST(BuildNetlistLabels, FillsAllFourColumnsOfRowsUpToTheLoad) {
  NetlistLabels labels;
  for (auto& row : labels) row = {"old", "old", "old", "old"};
  BuildNetlistLabels(4, labels);
  const std::array<std::array<std::string, 4>, 6> expected = {{
      {"1    0", "RGEN", "RGEN", "1    0"},
      {"1    0", "C1", "L1", "1    2"},
      {"1    2", "L2", "C2", "2    0"},
      {"2    0", "C3", "L3", "2    3"},
      {"2    3", "L4", "C4", "3    0"},
      {" 3    0", "RLOAD", "RLOAD", "0     3"},
  }};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(labels[i], expected[i]) << "row " << i;
  EXPECT_EQ(labels[6][0], "old");
}

// The topology answers: "c" and "l" name the forms, anything else none.
TEST(ParseLadderForm, OnlyTheTwoLowerCaseLetters) {
  EXPECT_EQ(ParseLadderForm("c"), kShuntCapacitorInput);
  EXPECT_EQ(ParseLadderForm("l"), kSeriesInductorInput);
  for (const char* other : {"x", "C", "L", "\r", "", "cl"}) {
    EXPECT_EQ(ParseLadderForm(other), std::nullopt) << other;
  }
  EXPECT_EQ(ParseFilterFamily("b"), kButterworth);
  EXPECT_EQ(ParseFilterFamily("t"), kTchebychev);
  for (const char* other : {"q", "B", "T", "", "bt"}) {
    EXPECT_EQ(ParseFilterFamily(other), std::nullopt) << other;
  }
}

TEST_F(DeckWriterTest, NoFormEmptiesTheFile) {
  for (FilterFamily family : {kButterworth, kTchebychev}) {
    TempDirectory::Write(directory.Path() / "OLD.CIR", "an earlier deck\r\n");
    Design(family, 3, 0.5f);
    Save("OLD", family, std::nullopt, 3);
    EXPECT_TRUE(std::filesystem::exists(directory.Path() / "OLD.CIR"));
    EXPECT_EQ(TempDirectory::Read(directory.Path() / "OLD.CIR"), "");
  }
}

TEST_F(DeckWriterTest, NameIsTakenAsTypedAndThePromptRowCleared) {
  t.Fill('X', 7, 1);
  Design(kButterworth, 3);
  Save("  My deck ", kButterworth, kShuntCapacitorInput, 3);
  EXPECT_EQ(t.state.design.DeckFileName, "  My deck .CIR");
  EXPECT_EQ(SavedLines("  My deck .CIR").size(), 14u);
  EXPECT_EQ(t.console.RowText(24), std::string(77, ' ') + "XXX");
  // A file leaves the rest of the screen alone.
  EXPECT_EQ(t.console.RowText(1), std::string(80, 'X'));
  EXPECT_EQ(t.console.RowText(23), std::string(80, 'X'));
}

TEST_F(DeckWriterTest, PromptIsOnThePromptRow) {
  t.Fill('X', 7, 1);
  BuildNetlistLabels(3, t.state.labels);
  // No answer is typed, so the prompt is still on the screen when the keys run out.
  EXPECT_THROW(SaveNetlistDeck(t.session, kButterworth, kShuntCapacitorInput, 3, 50.0f, 1e6f),
               testing::ScriptExhausted);
  EXPECT_EQ(t.console.RowText(24, 1, 46), "ENTER FILENAME(8 LETTERS MAX) TO SAVE:<SCRN> X");
}

TEST_F(DeckWriterTest, EmptyOrBlankAnswerShowsTheDeckOnTheClearedScreen) {
  for (const std::string answer : {"", "   "}) {
    SCOPED_TRACE("answer \"" + answer + "\"");
    t.Fill('X', 7, 1);
    Design(kButterworth, 3);
    Save(answer, kButterworth, kShuntCapacitorInput, 3);
    EXPECT_EQ(t.state.design.DeckFileName, "SCRN:");
    EXPECT_EQ(t.console.RowText(1, 1, 49), "BUTTERWORTH LOWPASS FILTER             ORDER :  3");
    EXPECT_EQ(t.console.RowText(1, 50), std::string(31, ' '));
    EXPECT_EQ(t.console.RowText(8),
              "    RLOAD    2    0    5.000000E+01     " + std::string(40, ' '));
    EXPECT_EQ(t.console.RowText(10, 1, 78),
              "IGEN 0 1 AC  4.0000E-02 PULSE(0  4.0000E-02 0  5.00E-08  5.00E-08  1.000E-05) ");
    EXPECT_EQ(t.console.RowText(14, 1, 5), ".END ");
    for (int row = 15; row <= 25; ++row) EXPECT_EQ(t.console.RowText(row), std::string(80, ' '));
    EXPECT_EQ(t.console.Row(), 15);
    EXPECT_EQ(t.console.Column(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));
  }
}

TEST_F(DeckWriterTest, ThirteenthOrderDeckFillsTheScreenToRow24) {
  Design(kButterworth, 13);
  Save("", kButterworth, kSeriesInductorInput, 13);
  EXPECT_EQ(t.console.RowText(1, 1, 48), "BUTTERWORTH LOWPASS FILTER            ORDER : 13");
  EXPECT_EQ(t.console.RowText(18, 1, 40), "    RLOAD   0     8    5.000000E+01     ");
  EXPECT_EQ(t.console.RowText(23, 1, 21), ".PROBE   V(1)   V( 8)");
  EXPECT_EQ(t.console.RowText(24, 1, 4), ".END");
  EXPECT_EQ(t.console.RowText(25), std::string(80, ' '));
  EXPECT_EQ(t.console.Row(), 25);
}

// The working directory's file system with a printer-like device fault on the
// first write and on the first commit of every file.
class FaultyFileSystem final : public FileSystem {
 public:
  std::unique_ptr<OutputFile> Create(const std::string& name) override {
    return std::make_unique<FaultyFile>(real_.Create(name), *this);
  }
  std::unique_ptr<InputFile> Open(const std::string& name) override { return real_.Open(name); }
  std::string CurrentDirectory() override { return real_.CurrentDirectory(); }
  std::vector<DirectoryEntry> ListCurrentDirectory() override {
    return real_.ListCurrentDirectory();
  }
  std::uint64_t FreeSpace() override { return real_.FreeSpace(); }

  int writes = 0;
  int commits = 0;

 private:
  static constexpr std::uint16_t kWriteFault = 0x8000 | 10;
  static RuntimeError Fault() {
    return RuntimeError(ErrorNumber::kDeviceFault, DeviceFault{"LPT1", kWriteFault});
  }

  class FaultyFile final : public OutputFile {
   public:
    FaultyFile(std::unique_ptr<OutputFile> file, FaultyFileSystem& owner)
        : file_(std::move(file)), owner_(owner) {}
    void Write(std::string_view bytes) override {
      if (owner_.writes++ == 0) throw Fault();
      file_->Write(bytes);
    }
    void Commit() override {
      if (owner_.commits++ == 0) throw Fault();
      file_->Commit();
    }

   private:
    std::unique_ptr<OutputFile> file_;
    FaultyFileSystem& owner_;
  };

  PosixFileSystem real_;
};

TEST_F(DeckWriterTest, FailedLineAndCloseAreRepeatedAfterAKey) {
  Design(kButterworth, 13);
  Save("PLAIN", kButterworth, kShuntCapacitorInput, 13);
  const std::string plain = TempDirectory::Read(directory.Path() / "PLAIN.CIR");
  ASSERT_GT(plain.size(), 512u);  // so the buffer is written out before the close

  FaultyFileSystem files;
  Session session(t.console, t.keys, t.tones, files, t.state);
  t.keys.Type("FAULT").Enter().Type("  ");  // the name, then a key for each fault
  SaveNetlistDeck(session, kButterworth, kShuntCapacitorInput, 13, 50.0f, 1e6f);
  EXPECT_EQ(files.writes, 3);  // the failed one, its repetition, the rest at the close
  EXPECT_EQ(files.commits, 2);
  EXPECT_EQ(t.tones.Bells(), 2);
  EXPECT_TRUE(t.keys.Empty());
  EXPECT_EQ(t.console.RowText(23, 1, 23), "Last Device Error: LPT1");
  EXPECT_EQ(TempDirectory::Read(directory.Path() / "FAULT.CIR"), plain);
  EXPECT_FALSE(session.errors.handler_active);
}

TEST_F(DeckWriterTest, UnusableNameIsAskedAgainAndTheDeckGoesToTheNewName) {
  Design(kButterworth, 3);
  // A link that points at itself is a name the file system refuses.
  std::filesystem::create_symlink("LOOP.CIR", directory.Path() / "LOOP.CIR");
  t.keys.Type("LOOP").Enter().Type("NEW").Enter();
  BuildNetlistLabels(3, t.state.labels);
  SaveNetlistDeck(t.session, kButterworth, kShuntCapacitorInput, 3, 50.0f, 1e6f);
  EXPECT_EQ(t.tones.Bells(), 1);
  EXPECT_EQ(t.console.RowText(25, 1, 37), "ENTER FILENAME ( 8 LETTERS MAX ): NEW");
  EXPECT_EQ(t.state.design.DeckFileName, "NEW.CIR");
  EXPECT_EQ(SavedLines("NEW.CIR")[0], "BUTTERWORTH LOWPASS FILTER             ORDER :  3");
  EXPECT_FALSE(t.session.errors.handler_active);
}

}  // namespace
}  // namespace zd
