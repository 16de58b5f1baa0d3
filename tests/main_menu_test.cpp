// The main screen, the menu keys, the invalid-key tones and the quit sequence.
#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/main_screen.h"
#include "screens/program_exit.h"
#include "support/screen_assertions.h"
#include "support/test_session.h"

namespace zd {
namespace {

using testing::RecordedTone;
using testing::RunsUntilIdle;
using testing::TestSession;

// The main screen rows as code page 437 bytes.
std::vector<std::string> ExpectedTitleRows() {
  const std::string bar(75, '\xCD');
  auto framed = [](std::string inner) {
    inner.resize(75, ' ');
    return "\xBA" + inner + "\xBA";
  };
  std::vector<std::string> rows = {
      "\xC9" + bar + "\xBB",
      "",  // row 2 checked separately: the sign-off is free text
      "\xCC" + bar + "\xB9",
      "\xBA  Allows the user to synthesize passive, lossless,                         \xBA",
      "\xBA  lumped-element low-pass filters, up to order 13,                         \xBA",
      "\xBA  using Butterworth or Tchebychev prototypes.                              \xBA",
      framed(""),
      "\xBA 1)  Choose a filter type:  (But or Tch)                                   \xBA",
      framed(""),
      "\xBA 2)  Enter filter order:                                                   \xBA",
      "\xBA   (Lowpass coefficents are displayed, normalized to 1 ohm and 1 rad/sec)  \xBA",
      framed(""),
      "\xBA 3)  Enter various filter constants:                                       \xBA",
      "\xBA   Source impedance, Cutoff frequency,...                                  \xBA",
      "\xBA   (Circuit element values are displayed)                                  \xBA",
      framed(""),
      "\xBA 4)  Option:                                                               \xBA",
      "\xBA   (Save the circuit as a PSpice circuit deck to the current directory)    \xBA",
      framed(""),
      "\xBA 5)  Option:                                                               \xBA",
      "\xBA   (Load previous filter designs for screen display)                       \xBA",
      framed(""),
      "\xC8" + bar + "\xBC",
  };
  return rows;
}

// Runs the program until it waits for a key the script does not have.
void RunUntilIdle(TestSession& t) {
  EXPECT_TRUE(RunsUntilIdle([&] { RunProgram(t.session); }));
}

void ExpectMainScreen(const TestSession& t) {
  const auto rows = ExpectedTitleRows();
  for (int r = 1; r <= 23; ++r) {
    if (r == 2) continue;
    EXPECT_EQ(t.console.RowText(r, 1, 77), rows[r - 1]) << "row " << r;
  }
  const std::string row2 = t.console.RowText(2, 1, 77);
  EXPECT_EQ(row2.substr(0, 41), "\xBA ZANDRIFT-Lowpass Filter Synthesis V1.20");
  EXPECT_EQ(row2[76], '\xBA');
  EXPECT_EQ(t.console.RowText(24, 1, 77), "Please choose..." + std::string(61, ' '));
  EXPECT_EQ(t.console.RowText(25, 1, 77),
            " About_ZANDRIFT   Tech_Note    Butterworth    Tchebychev    Load_File    Quit");
  // White on blue everywhere but the hot letters of the menu bar.
  const std::vector<int> hot = {1, 2, 24, 31, 32, 47, 61, 74};
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 77; ++c) {
      const Cell& cell = t.console.At(r, c);
      bool is_hot = r == 25 && std::find(hot.begin(), hot.end(), c) != hot.end();
      EXPECT_EQ(CellForeground(cell), is_hot ? 15 : 7) << r << "," << c;
      EXPECT_EQ(CellBackground(cell), 1) << r << "," << c;
      EXPECT_FALSE(CellBlinks(cell));
    }
  }
  EXPECT_TRUE(t.console.CursorVisible());
  EXPECT_EQ(t.console.Row(), 24);
  EXPECT_EQ(t.console.Column(), 17);
  EXPECT_EQ(t.console.CursorStart(), 0);
  EXPECT_EQ(t.console.CursorStop(), 7);
  EXPECT_EQ(t.console.Foreground(), 7);
  EXPECT_EQ(t.console.Background(), 1);
}

TEST(MainScreen, ShowsTitleBoxMenuBarAndPromptInTheirColours) {
  TestSession t;
  RunUntilIdle(t);
  ExpectMainScreen(t);
  // The start-up clear was white on black; the main screen never writes
  // columns 78..80, so they keep it.
  for (int r = 1; r <= 25; ++r) {
    for (int c = 78; c <= 80; ++c) {
      EXPECT_EQ(t.console.At(r, c), (Cell{' ', MakeAttribute(7, 0)})) << r << "," << c;
    }
  }
}

TEST(MainScreen, SignOffFitsTheFrame) {
  TestSession t;
  RunUntilIdle(t);
  const std::string row2 = t.console.RowText(2, 1, 77);
  // Columns 42..76 hold the sign-off, padded with blanks; it must not be empty.
  EXPECT_NE(row2.substr(41, 35), std::string(35, ' '));
}

TEST(MainScreen, RedrawsWithoutScrollingAfterManyKeys) {
  TestSession t;
  t.keys.Type("xyz123").Key(ExtendedKey(scan::kF1));
  RunUntilIdle(t);
  ExpectMainScreen(t);
}

TEST(MainMenu, InvalidOrdinaryKeysGiveThreeRisingTones) {
  const std::vector<RecordedTone> three = {
      {1000.0, static_cast<double>(1000.0f / 7000.0f)},
      {1500.0, static_cast<double>(1500.0f / 7000.0f)},
      {2000.0, static_cast<double>(2000.0f / 7000.0f)},
  };
  for (const std::string key : {"x", "1", "\x1B", "\r"}) {
    TestSession t;
    t.keys.Key(key);
    RunUntilIdle(t);
    EXPECT_EQ(t.tones.played, three) << "key code " << int(key[0]);
    ExpectMainScreen(t);
  }
  // The quotients are taken in single precision.
  EXPECT_NE(three[0].ticks, 1000.0 / 7000.0);
}

TEST(MainMenu, ExtendedKeysGiveNoTones) {
  for (char code : {scan::kF1, scan::kUp, scan::kF12, scan::kDelete}) {
    TestSession t;
    t.keys.Key(ExtendedKey(code));
    RunUntilIdle(t);
    EXPECT_TRUE(t.tones.played.empty()) << int(code);
    ExpectMainScreen(t);
  }
}

TEST(MainMenu, QuitShowsGoodbyeAndEndsWithStatusZero) {
  for (const std::string key : {"q", "Q"}) {
    TestSession t;
    t.keys.Key(key);
    try {
      RunProgram(t.session);
      FAIL() << "the program returned";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, kNormalExitStatus);
      EXPECT_EQ(exit.farewell, ".......GOODBYE !");
    }
    for (int r = 1; r <= 25; ++r) {
      std::string expected(80, ' ');
      if (r == 24) expected.replace(0, 16, ".......GOODBYE !");
      EXPECT_EQ(t.console.RowText(r), expected) << "row " << r;
      for (int c = 1; c <= 80; ++c) {
        EXPECT_EQ(CellBackground(t.console.At(r, c)), 1);
      }
    }
    EXPECT_EQ(t.console.Row(), 25);
    EXPECT_EQ(t.console.Column(), 1);
    EXPECT_EQ(t.tones.played.size(), 3u);
    EXPECT_EQ(t.tones.played.back().hertz, 2000.0);
  }
}

}  // namespace
}  // namespace zd
