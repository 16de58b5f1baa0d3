// The deck writer and the save of a deck: the labels it lists, the deck files
// byte for byte, the screen deck, the file name it asks for, and the failed
// steps of a save handed to the run-time error handler. The files are those of
// the session's working directory in memory.
#include "deck/deck_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "deck/netlist_labels_builder.h"
#include "platform/runtime_error.h"
#include "screens/deck_save.h"
#include "support/design_fixture.h"
#include "support/screen_assertions.h"
#include "support/string_target.h"

namespace zd {
namespace {

using testing::JoinLines;
using testing::MemoryFileSystem;
using testing::SplitLines;
using enum FilterFamily;
using enum LadderForm;

// A design of 50 ohm at 1 MHz, saved as the design dialogue saves it.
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
    return SplitLines(t.files.Read(name));
  }
};

// Whole decks, byte for byte.
TEST_F(DeckWriterTest, ButterworthDecksOfBothForms) {
  const struct {
    LadderForm form;
    std::vector<std::string> lines;
  } cases[] = {
      {kShuntCapacitorInput,
       {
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
       }},
      {kSeriesInductorInput,
       {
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
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines[2]);
    Design(kButterworth, 3);
    Save("BW3", kButterworth, c.form, 3);
    EXPECT_EQ(t.files.Read("BW3.CIR"), JoinLines(c.lines));
    EXPECT_EQ(t.state.design.DeckFileName, "BW3.CIR");
  }
}

// The title, ripple comment and form comment of every family and form; a
// ripple too wide for its field is marked.
TEST_F(DeckWriterTest, TitleAndCommentLines) {
  const struct {
    FilterFamily family;
    LadderForm form;
    float ripple;
    std::string title, cutoff_comment, form_comment;
  } cases[] = {
      {kButterworth, kShuntCapacitorInput, 0.0f,
       "BUTTERWORTH LOWPASS FILTER             ORDER :  3", "* 3 dB Cutoff :  1.000000E+06 Hz",
       "*   SHUNT CAPACITOR INPUT      "},
      {kButterworth, kSeriesInductorInput, 0.0f, "BUTTERWORTH LOWPASS FILTER            ORDER :  3",
       "* 3 dB Cutoff :  1.000000E+06 Hz", "*   SERIES INDUCTOR INPUT      "},
      {kTchebychev, kShuntCapacitorInput, 0.1f, "TCHEBYCHEV LOWPASS FILTER           ORDER :  3",
       "*0.100 dB Cutoff :  1.000000E+06 Hz", "*   SHUNT CAPACITOR INPUT      "},
      {kTchebychev, kSeriesInductorInput, 0.1f, "TCHEBYCHEV LOWPASS FILTER            ORDER :  3",
       "*0.100 dB Cutoff :  1.000000E+06 Hz", "*   SERIES INDUCTOR INPUT      "},
      {kTchebychev, kShuntCapacitorInput, 12.5f, "TCHEBYCHEV LOWPASS FILTER           ORDER :  3",
       "*%12.500 dB Cutoff :  1.000000E+06 Hz", "*   SHUNT CAPACITOR INPUT      "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + " / " + c.cutoff_comment);
    Design(c.family, 3, c.ripple);
    Save("CH3", c.family, c.form, 3);
    const std::vector<std::string> lines = SavedLines("CH3.CIR");
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], c.title);
    EXPECT_EQ(lines[1], c.cutoff_comment);
    EXPECT_EQ(lines[2], c.form_comment);
  }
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
    SCOPED_TRACE("n = " + std::to_string(c.n) + ", column " +
                 std::to_string(ElementColumn(c.form)));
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
  EXPECT_EQ(deck.text, JoinLines({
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

TEST_F(DeckWriterTest, NoFormEmptiesTheFile) {
  for (FilterFamily family : {kButterworth, kTchebychev}) {
    t.files.AddFile("OLD.CIR", "an earlier deck\r\n");
    Design(family, 3, 0.5f);
    Save("OLD", family, std::nullopt, 3);
    EXPECT_TRUE(t.files.Exists("OLD.CIR"));
    EXPECT_EQ(t.files.Read("OLD.CIR"), "");
  }
}

TEST_F(DeckWriterTest, NameIsTakenAsTypedAndThePromptRowCleared) {
  t.Fill();
  Design(kButterworth, 3);
  Save("  My deck ", kButterworth, kShuntCapacitorInput, 3);
  EXPECT_EQ(t.state.design.DeckFileName, "  My deck .CIR");
  EXPECT_EQ(SavedLines("  My deck .CIR").size(), 14u);
  EXPECT_EQ(t.console.RowText(24), std::string(77, ' ') + "XXX");
  // A file leaves the rest of the screen alone.
  EXPECT_EQ(t.console.RowText(1), std::string(80, 'X'));
  EXPECT_EQ(t.console.RowText(23), std::string(80, 'X'));
}

// The typed name is code page 437 (0x82 is e acute); the disk's is UTF-8.
TEST_F(DeckWriterTest, TypedNameIsSavedInUtf8) {
  Design(kButterworth, 3);
  Save("\x82t\x82", kButterworth, kShuntCapacitorInput, 3);
  EXPECT_EQ(t.state.design.DeckFileName, "\x82t\x82.CIR");
  EXPECT_EQ(t.files.Names(), std::vector<std::string>{"\xC3\xA9t\xC3\xA9.CIR"});
  EXPECT_EQ(SavedLines("\xC3\xA9t\xC3\xA9.CIR").size(), 14u);
}

TEST_F(DeckWriterTest, PromptIsOnThePromptRow) {
  t.Fill();
  BuildNetlistLabels(3, t.state.labels);
  // No answer is typed, so the prompt is still on the screen when the keys run out.
  EXPECT_TRUE(testing::RunsUntilIdle(
      [&] { SaveNetlistDeck(t.session, kButterworth, kShuntCapacitorInput, 3, 50.0f, 1e6f); }));
  EXPECT_EQ(t.console.RowText(24, 1, 46), "ENTER FILENAME(8 LETTERS MAX) TO SAVE:<SCRN> X");
}

TEST_F(DeckWriterTest, EmptyOrBlankAnswerShowsTheDeckOnTheClearedScreen) {
  for (const std::string answer : {"", "   "}) {
    SCOPED_TRACE("answer \"" + answer + "\"");
    t.Fill();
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
    EXPECT_EQ(t.files.Calls(MemoryFileSystem::Call::kCreate), 0);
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

// A printer-like device fault on the first write and on the first commit of
// the deck: each failed step is reported, waits for a key, and is run again,
// and the deck comes out as a save without faults writes it.
TEST_F(DeckWriterTest, FailedLineAndCloseAreRepeatedAfterAKey) {
  Design(kButterworth, 13);
  Save("PLAIN", kButterworth, kShuntCapacitorInput, 13);
  const std::string plain = t.files.Read("PLAIN.CIR");
  ASSERT_GT(plain.size(), 512u);  // so the buffer is written out before the close
  const int writes = t.files.Calls(MemoryFileSystem::Call::kWrite);
  const int commits = t.files.Calls(MemoryFileSystem::Call::kCommit);

  const RuntimeError fault(ErrorNumber::kDeviceFault, DeviceFault{"LPT1", 0x8000 | 10});
  t.files.Fail(MemoryFileSystem::Call::kWrite, 1, fault)
      .Fail(MemoryFileSystem::Call::kCommit, 1, fault);
  t.keys.Type("FAULT").Enter().Type("  ");  // the name, then a key for each fault
  SaveNetlistDeck(t.session, kButterworth, kShuntCapacitorInput, 13, 50.0f, 1e6f);
  // The failed write, its repetition, the rest at the close; the failed commit
  // and its repetition.
  EXPECT_EQ(t.files.Calls(MemoryFileSystem::Call::kWrite) - writes, 3);
  EXPECT_EQ(t.files.Calls(MemoryFileSystem::Call::kCommit) - commits, 2);
  EXPECT_EQ(t.tones.Bells(), 2);
  EXPECT_TRUE(t.keys.Empty());
  EXPECT_EQ(t.console.RowText(23, 1, 23), "Last Device Error: LPT1");
  EXPECT_EQ(t.files.Read("FAULT.CIR"), plain);
  EXPECT_FALSE(t.session.errors.handler_active);
}

// A name the file system refuses (on the disk, for example, a link that
// points at itself) is asked again.
TEST_F(DeckWriterTest, UnusableNameIsAskedAgainAndTheDeckGoesToTheNewName) {
  Design(kButterworth, 3);
  t.files.Fail(MemoryFileSystem::Call::kCreate, 1, RuntimeError(ErrorNumber::kBadFileName));
  t.keys.Type("LOOP").Enter().Type("NEW").Enter();
  BuildNetlistLabels(3, t.state.labels);
  SaveNetlistDeck(t.session, kButterworth, kShuntCapacitorInput, 3, 50.0f, 1e6f);
  EXPECT_EQ(t.tones.Bells(), 1);
  EXPECT_EQ(t.console.RowText(25, 1, 37), "ENTER FILENAME ( 8 LETTERS MAX ): NEW");
  EXPECT_EQ(t.state.design.DeckFileName, "NEW.CIR");
  EXPECT_EQ(t.files.Names(), std::vector<std::string>{"NEW.CIR"});
  EXPECT_EQ(SavedLines("NEW.CIR")[0], "BUTTERWORTH LOWPASS FILTER             ORDER :  3");
  EXPECT_FALSE(t.session.errors.handler_active);
}

}  // namespace
}  // namespace zd
