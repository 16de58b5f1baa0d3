// The circuit file directory and the deck viewer: the listing screen, the
// viewer's line rules on awkward files, the empty and blank answers, the
// missing deck handed to the run-time error handler, and the lookup of decks
// typed in other upper and lower case. Each test has a working directory of
// its own in memory.
#include "screens/circuit_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screens/directory_listing.h"
#include "screens/main_menu.h"
#include "screens/screen_helpers.h"
#include "support/screen_assertions.h"
#include "support/test_session.h"

namespace zd {
namespace {

using namespace std::string_literals;
using testing::Padded;
using testing::RunsUntilIdle;
using testing::TestSession;

constexpr std::string_view kTopBanner =
    "*********************** CIRCUIT FILE DIRECTORY ***********************";
constexpr std::string_view kBottomBanner =
    "***********   IF NO FILES ARE LISTED, SAVE SOME!  ********************";
constexpr std::string_view kPrompt = "ENTER FILENAME(8 LETTERS MAX) TO DISPLAY:";
constexpr std::string_view kKeyPrompt = "...Press any key to cont...";
constexpr std::string_view kHandlerPrompt = "ENTER FILENAME ( 8 LETTERS MAX ): ";

// A fresh working directory and a session whose colours are those the main
// loop leaves behind.
struct Scene {
  Scene() { t.console.SetColor(7, 1); }

  void File(const std::string& name, const std::string& bytes) { t.files.AddFile(name, bytes); }

  void Show() { ShowCircuitDirectory(t.session, t.state.design.DeckFileName); }

  // Types the name, shows the deck and presses the key that ends the viewer.
  void View(const std::string& name) {
    t.keys.Type(name).Enter().Type("k");
    Show();
    EXPECT_TRUE(t.keys.Empty());
  }

  std::string Row(int row) const { return t.console.RowText(row); }

  // Rows 1 .. 23 hold exactly these texts, and row 24 the key prompt.
  void ExpectViewer(const std::vector<std::string>& rows) const {
    for (int row = 1; row <= kErrorRow; ++row) {
      const std::string expected =
          row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string();
      EXPECT_EQ(Row(row), Padded(expected)) << "row " << row;
    }
    EXPECT_EQ(t.console.RowText(kPromptRow, 1, 77), Padded(kKeyPrompt, 77));
  }

  TestSession t;
};

class CircuitDirectoryTest : public ::testing::Test, protected Scene {};

// The free-space line of the working directory in memory.
const std::string kFreeSpaceRow = Padded(" 1457664 Bytes free");

TEST(CircuitDirectory, ListingOfZeroThreeFourAndFiveDecks) {
  for (int decks : {0, 3, 4, 5}) {
    SCOPED_TRACE(decks);
    Scene scene;
    // The cells follow the order in which the directory yields its entries,
    // which need not be sorted.
    const std::vector<std::string> order = {"DECK3", "DECK1", "DECK5", "DECK2", "DECK4"};
    std::vector<std::string> names(order.begin(), order.begin() + decks);
    for (const std::string& name : names) scene.File(name + ".CIR", "x\r\n");
    scene.t.keys.Enter();
    scene.Show();

    EXPECT_EQ(scene.Row(1), Padded(kTopBanner));
    EXPECT_EQ(scene.Row(2), Padded(""));
    EXPECT_EQ(scene.Row(3), Padded(scene.t.files.current_directory));
    int row = 4;
    for (std::size_t first = 0; first < names.size(); first += 4, ++row) {
      std::string cells;
      for (std::size_t i = first; i < names.size() && i < first + 4; ++i) {
        cells += Padded(names[i], 8) + ".CIR      ";
      }
      EXPECT_EQ(scene.Row(row), Padded(cells)) << "row " << row;
    }
    if (decks == 4) {
      EXPECT_EQ(scene.Row(row), Padded("")) << "after the full last line";
      ++row;
    }
    if (decks > 0) {
      EXPECT_EQ(scene.Row(row), kFreeSpaceRow) << "row " << row;
      ++row;
    }
    EXPECT_EQ(scene.Row(row), Padded(kBottomBanner)) << "row " << row;
    for (int r = row + 1; r < kPromptRow; ++r) EXPECT_EQ(scene.Row(r), Padded("")) << r;
    EXPECT_EQ(scene.Row(kPromptRow), Padded(kPrompt));

    const Console& console = scene.t.console;
    for (int r = 1; r <= kPromptRow; ++r) {
      for (int c = 1; c <= kScreenColumns; ++c) {
        if (console.At(r, c).glyph == ' ') continue;
        ASSERT_EQ(CellForeground(console.At(r, c)), 15) << r << "," << c;
        ASSERT_EQ(CellBackground(console.At(r, c)), 1) << r << "," << c;
      }
    }
  }
}

TEST(CircuitDirectory, CellsOfDirectoriesLowerCaseAndLongNames) {
  struct Case {
    std::string name;
    bool directory;
    std::string cell;  // the cell text, with blanks up to its 18-column cells
    int free_row;      // where the free-space line follows
  };
  const std::vector<Case> cases = {
      {"SUB.CIR", true, "SUB     .CIR<DIR> ", 5},
      {"low.cir", false, "low     .cir      ", 5},
      {"MiXeD.Cir", false, "MiXeD   .Cir      ", 5},
      {"EXACTLY8.CIR", false, "EXACTLY8.CIR      ", 5},
      {"NINECHARS.CIR", false, Padded("NINECHARS.CIR      ", 36), 5},
      {"NAME WITH BLANKS.CIR", true, Padded("NAME WITH BLANKS.CIR<DIR> ", 36), 5},
      // Three cells and the short one fill the line to column 72: it is ended,
      // and the line end after the last entry leaves an empty row.
      {"THIRTY-CHARACTERS-OF-BASE-NAME.CIR", false,
       Padded("THIRTY-CHARACTERS-OF-BASE-NAME.CIR      ", 54), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    if (c.directory) {
      scene.t.files.AddDirectory(c.name);
    } else {
      scene.File(c.name, "");
    }
    scene.File("Z.CIR", "");  // shows where the next cell starts
    scene.t.keys.Enter();
    scene.Show();
    const std::string z = "Z       .CIR      ";
    const std::string row = scene.Row(4);
    EXPECT_TRUE(row == Padded(c.cell + z) || row == Padded(z + c.cell)) << "'" << row << "'";
    for (int r = 5; r < c.free_row; ++r) EXPECT_EQ(scene.Row(r), Padded(""));
    EXPECT_EQ(scene.Row(c.free_row), kFreeSpaceRow);
  }
}

TEST_F(CircuitDirectoryTest, HiddenAndOtherNamesAreLeftOut) {
  File(".HIDDEN.CIR", "");
  File(".cir", "");
  File("NOTES.TXT", "");
  File("DECK.CIRC", "");
  File("CIR", "");
  t.files.AddDirectory("FOLDER");
  t.keys.Enter();
  Show();
  EXPECT_EQ(Row(3), Padded(t.files.current_directory));
  EXPECT_EQ(Row(4), Padded(kBottomBanner)) << "no entries, no free space";
}

// The figure is the free space in bytes, up to the largest the number field
// holds.
TEST(CircuitDirectory, FreeSpaceFigure) {
  const struct {
    std::uint64_t bytes;
    std::string row;
  } cases[] = {
      {1, " 1 Bytes free"},
      {4294967296u, " 4294967296 Bytes free"},
      {UINT64_MAX, " 9223372036854775807 Bytes free"},
  };
  for (const auto& c : cases) {
    Scene scene;
    scene.File("A.CIR", "");
    scene.t.files.free_space = c.bytes;
    scene.t.keys.Enter();
    scene.Show();
    EXPECT_EQ(scene.Row(5), Padded(c.row)) << c.bytes;
  }
}

TEST_F(CircuitDirectoryTest, EmptyAnswerReturnsAtOnceWithTheListingShown) {
  File("BW3.CIR", "BW3 DECK\r\n");
  t.state.design.DeckFileName = "OLD.CIR";
  t.keys.Enter();
  Show();  // a key wait or any other read would run out of script and throw

  EXPECT_EQ(t.state.design.DeckFileName, "");
  EXPECT_EQ(Row(1), Padded(kTopBanner));
  EXPECT_EQ(Row(4), Padded("BW3     .CIR      "));
  EXPECT_EQ(Row(kPromptRow), Padded(kPrompt));
  EXPECT_EQ(t.console.Foreground(), 15);
  EXPECT_EQ(t.console.Background(), 1);
  EXPECT_EQ(t.tones.Bells(), 0);
  EXPECT_FALSE(t.session.channel.IsOpen());
  EXPECT_FALSE(t.session.errors.handler_active);
}

TEST(CircuitDirectory, ViewerLineRules) {
  std::string long_line;
  for (int i = 0; i < 300; ++i) long_line.push_back(static_cast<char>('0' + i % 10));
  std::string thirty_lines, twenty_four_lines;
  std::vector<std::string> last_twenty_three, first_twenty_three;
  for (int i = 1; i <= 30; ++i) {
    // Longer than the key prompt, so the blanked prompt row shows.
    const std::string line = "LINE " + std::to_string(i) + " OF A DECK LONGER THAN THE SCREEN";
    thirty_lines += line + "\r\n";
    if (i >= 7 && i <= 29) last_twenty_three.push_back(line);
    if (i <= 24) twenty_four_lines += line + "\r\n";
    if (i <= 23) first_twenty_three.push_back(line);
  }
  struct Case {
    std::string what;
    std::string bytes;
    std::vector<std::string> rows;  // rows 1.. after the viewer
  };
  const std::vector<Case> cases = {
      {"CR LF", "ONE\r\nTWO\r\n", {"ONE", "TWO"}},
      {"CR only", "ONE\rTWO\rTHREE\r", {"ONE", "TWO", "THREE"}},
      {"LF only stays in the line", "ONE\nTWO\n", {"ONE\nTWO\n"}},
      {"CR after a kept LF stays too", "A\n\rB\r\nC", {"A\n\rB", "C"}},
      {"empty lines", "\r\n\r\nTHREE\r\n", {"", "", "THREE"}},
      {"NULs dropped", "O\0NE\r\n\0TWO\0\r\n\0"s, {"ONE", "TWO"}},
      {"1A ends the file", "ONE\r\nTW\x1AO\r\nTHREE\r\n", {"ONE", "TW"}},
      {"no final line end", "ONE\r\nTWO", {"ONE", "TWO"}},
      {"300 characters wrap over four rows",
       long_line + "\r\nNEXT\r\n",
       {long_line.substr(0, 80), long_line.substr(80, 80), long_line.substr(160, 80),
        long_line.substr(240), "NEXT"}},
      {"80 characters leave no empty row",
       long_line.substr(0, 80) + "\r\nNEXT\r\n",
       {long_line.substr(0, 80), "NEXT"}},
      {"empty file", "", {}},
      {"24 lines: the prompt row takes the last", twenty_four_lines, first_twenty_three},
      {"30 lines scroll", thirty_lines, last_twenty_three},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    scene.File("FIXTURE.CIR", c.bytes);
    scene.View("FIXTURE");
    scene.ExpectViewer(c.rows);
  }
}

TEST_F(CircuitDirectoryTest, ViewerColoursCursorAndKeyPrompt) {
  File("BW3.CIR", "BUTTERWORTH LOWPASS FILTER\r\n.END\r\n");
  View("BW3");
  ExpectViewer({"BUTTERWORTH LOWPASS FILTER", ".END"});
  EXPECT_EQ(t.state.design.DeckFileName, "BW3.CIR");
  EXPECT_EQ(CellForeground(t.console.At(1, 1)), 15);
  EXPECT_EQ(CellBackground(t.console.At(1, 1)), 1);
  EXPECT_EQ(CellForeground(t.console.At(kPromptRow, 1)), 7);
  EXPECT_EQ(CellBackground(t.console.At(kPromptRow, 1)), 1);
  EXPECT_EQ(t.console.Foreground(), 7);
  EXPECT_EQ(t.console.Background(), 1);
  EXPECT_TRUE(t.console.CursorVisible());
  EXPECT_EQ(t.console.Row(), kPromptRow);
  EXPECT_EQ(t.console.Column(), 28);
  EXPECT_EQ(t.tones.Bells(), 0);
  EXPECT_FALSE(t.session.channel.IsOpen());
  EXPECT_FALSE(t.session.errors.handler_active);
}

TEST_F(CircuitDirectoryTest, BlankAnswerIsANameAndGoesToTheHandler) {
  File("BW3.CIR", "BW3 DECK\r\n");
  t.keys.Type("   ").Enter();
  // The script ends at the handler's file-name prompt.
  EXPECT_TRUE(RunsUntilIdle([&] { Show(); }));

  EXPECT_EQ(t.state.design.DeckFileName, "   .CIR");
  EXPECT_EQ(t.tones.Bells(), 1);
  EXPECT_EQ(Row(kErrorRow), Padded("Last Device Error:   Erdev Code : 0    Error code is 53 "));
  EXPECT_EQ(Row(kPromptRow), Padded("")) << "FILE NOT FOUND blanked again";
  EXPECT_EQ(Row(kMenuRow), Padded(kHandlerPrompt));
  EXPECT_EQ(Row(1), Padded(kTopBanner)) << "the screen is cleared only after the open";
}

TEST_F(CircuitDirectoryTest, MissingDeckThenAnExistingNameShowsThatDeck) {
  File("BW3.CIR", "BW3 DECK\r\n");
  t.keys.Type("NOPE").Enter().Type("BW3").Enter().Type("k");
  Show();
  EXPECT_TRUE(t.keys.Empty());
  EXPECT_EQ(t.tones.Bells(), 1);
  EXPECT_EQ(t.state.design.DeckFileName, "BW3.CIR");
  ExpectViewer({"BW3 DECK"});
}

// With no such deck, Escape at the handler's prompt ends the loop of error 53:
// back to the main menu at once, without the key wait, the channel closed.
TEST_F(CircuitDirectoryTest, EscapeAtTheHandlersPromptReturnsWithoutShowing) {
  t.keys.Type("NOPE").Enter().Type("AGAIN").Key(std::string(1, kEscapeKey));
  Show();
  EXPECT_TRUE(t.keys.Empty()) << "no key wait after the escape";
  EXPECT_EQ(t.tones.Bells(), 1);
  EXPECT_EQ(Row(kMenuRow), Padded(std::string(kHandlerPrompt) + "AGAIN"));
  EXPECT_FALSE(t.session.channel.IsOpen());
  EXPECT_FALSE(t.session.errors.handler_active);
}

TEST_F(CircuitDirectoryTest, DeckTypedInOtherCaseIsShown) {
  File("butter3.cir", "LOWER CASE DECK\r\n");
  View("BUTTER3");
  EXPECT_EQ(t.tones.Bells(), 0);
  EXPECT_EQ(t.state.design.DeckFileName, "BUTTER3.CIR") << "kept as typed";
  ExpectViewer({"LOWER CASE DECK"});
}

TEST_F(CircuitDirectoryTest, TwoDecksDifferingOnlyInCaseAreNotGuessedBetween) {
  File("amb.cir", "");
  File("AMB.Cir", "");
  t.keys.Type("Amb").Enter();
  EXPECT_TRUE(RunsUntilIdle([&] { Show(); }));
  EXPECT_EQ(t.tones.Bells(), 1);
  EXPECT_EQ(Row(kMenuRow), Padded(kHandlerPrompt));
}

TEST_F(CircuitDirectoryTest, DeckFileToOpen) {
  File("EXACT.CIR", "");
  File("exact.cir", "");
  File("lower.cir", "");
  File("Twin.CIR", "");
  File("TWIN.cir", "");
  struct Case {
    std::string typed;
    std::string opened;
  };
  for (const Case& c : std::vector<Case>{
           {"EXACT.CIR", "EXACT.CIR"},  // an exact name wins over other cases
           {"exact.cir", "exact.cir"},
           {"LOWER.CIR", "lower.cir"},  // the one match in other case
           {"twin.CIR", "twin.CIR"},    // two matches: left to the open to refuse
           {"NONE.CIR", "NONE.CIR"},
           {"   .CIR", "   .CIR"},
           {"sub/LOWER.CIR", "sub/LOWER.CIR"},
       }) {
    EXPECT_EQ(DeckFileToOpen(t.files, c.typed), c.opened) << c.typed;
  }
}

// Names on disk are UTF-8: listed in code page 437, a character the code page
// lacks as "?", and opened by the name typed on the console, or through the
// listed form (stand-in and all) without regard to case.
TEST_F(CircuitDirectoryTest, NamesOnDiskAreUtf8) {
  const std::string e_acute = "\xC3\xA9";  // on disk
  File(e_acute + ".CIR", "ACUTE DECK\r\n");
  File(
      "\xE2\x82\xAC"
      "uro.cir",
      "EURO DECK\r\n");
  t.files.current_directory = "/home/d\xC3\xBC";
  t.keys.Type("\x82").Enter().Type("k");
  Show();
  EXPECT_TRUE(t.keys.Empty());
  ExpectViewer({"ACUTE DECK"});

  EXPECT_EQ(DeckFileToOpen(t.files, "\x82.CIR"), e_acute + ".CIR");
  EXPECT_EQ(DeckFileToOpen(t.files, "?URO.CIR"),
            "\xE2\x82\xAC"
            "uro.cir");
  EXPECT_EQ(DeckFileToOpen(t.files, "\x81.CIR"), "\xC3\xBC.CIR") << "a name of no entry, in UTF-8";

  Scene listed;
  listed.File(e_acute + ".CIR", "");
  listed.File(
      "\xE2\x82\xAC"
      "uro.cir",
      "");
  listed.t.files.current_directory = "/home/d\xC3\xBC";
  listed.t.keys.Enter();
  listed.Show();
  EXPECT_EQ(listed.Row(3), Padded("/home/d\x81"));
  EXPECT_EQ(listed.Row(4), Padded("\x82       .CIR      ?uro    .cir"));
}

TEST_F(CircuitDirectoryTest, MenuKeyLOpensTheDirectoryWithTheDeckFileName) {
  for (std::string key : {"L", "l"}) {
    t.state.design.DeckFileName = "OLD.CIR";
    t.keys.Enter();
    DispatchMenuKey(t.session, key);
    EXPECT_EQ(Row(1), Padded(kTopBanner)) << key;
    EXPECT_EQ(t.state.design.DeckFileName, "") << key;
  }
}

}  // namespace
}  // namespace zd
