// The About box and the Tech-Note screen drawn over the main screen.
#include "screens/information_screens.h"

#include <gtest/gtest.h>

#include "screens/main_menu.h"
#include "support/screen_assertions.h"
#include "support/test_session.h"

namespace zd {
namespace {

using testing::RunsUntilIdle;
using testing::ScreenSnapshot;
using testing::TestSession;

// The main screen as the menu loop leaves it while it waits for a key.
void ShowMainScreen(TestSession& t) {
  EXPECT_TRUE(RunsUntilIdle([&] { RunProgram(t.session); }));
}

const Cell kRedOnWhite = {' ', MakeAttribute(4, 7)};

TEST(AboutBox, CoversRowsFourToFifteenColumnsTwoToSeventyOneOnly) {
  TestSession t;
  ShowMainScreen(t);
  const ScreenSnapshot before(t.console);
  ShowAboutBox(t.session);

  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const Cell& now = t.console.At(r, c);
      const bool in_box = r >= 4 && r <= 15 && r != 5 && c >= 2 && c <= 71;
      if (in_box) {
        EXPECT_EQ(now.attribute, kRedOnWhite.attribute) << r << "," << c;
      } else {
        EXPECT_EQ(now, before.At(r, c)) << r << "," << c;
      }
    }
  }
  EXPECT_EQ(t.console.RowText(4, 2, 71), "\xDA" + std::string(68, '\xC4') + "\xBF");
  EXPECT_EQ(t.console.RowText(6, 2, 71), "\xB3" + std::string(68, ' ') + "\xB3");
  EXPECT_EQ(t.console.RowText(14, 2, 71),
            "\xB3 See ZANDRIFT.TXT for more information!                             \xB3");
  EXPECT_EQ(t.console.RowText(15, 2, 71), "\xC0" + std::string(68, '\xC4') + "\xD9");
  const std::string author = t.console.RowText(9, 2, 71);
  EXPECT_EQ(author.substr(0, 10), "\xB3 Author: ");
  EXPECT_EQ(author.back(), '\xB3');
  EXPECT_FALSE(t.console.CursorVisible());
  EXPECT_EQ(t.console.Row(), 16);
  EXPECT_EQ(t.console.Column(), 2);
  EXPECT_EQ(t.console.Foreground(), 1);
  EXPECT_EQ(t.console.Background(), 7);
}

TEST(TechNote, FillsTheWorkAreaAndKeepsTheTitleBoxBottomLine) {
  TestSession t;
  ShowMainScreen(t);
  const ScreenSnapshot before(t.console);
  ShowTechNote(t.session);

  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const bool in_area = r >= 4 && r <= 22 && c >= 2 && c <= 76;
      if (in_area) {
        EXPECT_EQ(t.console.At(r, c).attribute, kRedOnWhite.attribute) << r << "," << c;
      } else {
        EXPECT_EQ(t.console.At(r, c), before.At(r, c)) << r << "," << c;
      }
    }
  }
  EXPECT_EQ(t.console.RowText(4, 2, 14), "BUTTERWORTH: ");
  EXPECT_EQ(t.console.RowText(8, 2, 73),
            "    \xB3"
            "A(\xEA)\xB3\xFD = 1/(1+\xEA\xFD\xFC)       where n is the number of "
            "reactive elements");
  EXPECT_EQ(t.console.RowText(16, 2, 70),
            "    \xB3"
            "A(\xEA)\xB3\xFD = 1/{1+\xEE\xFDT\xFDn(\xEA)}  where Tn(\xEA) is chosen as a "
            "Tchebychev  ");
  EXPECT_EQ(t.console.RowText(18, 2, 60),
            std::string(30, ' ') + "\xEE\xFD is the ripple tolerance   ");
  EXPECT_EQ(t.console.RowText(20, 2, 5), "REF:");
  EXPECT_NE(t.console.RowText(21, 2, 72), std::string(71, ' '));
  EXPECT_NE(t.console.RowText(22, 2, 75), std::string(74, ' '));
  EXPECT_EQ(t.console.RowText(23, 1, 1), "\xC8");
  EXPECT_FALSE(t.console.CursorVisible());
  EXPECT_EQ(t.console.Row(), 24);
  EXPECT_EQ(t.console.Column(), 2);
}

TEST(InformationScreens, TheMainScreenIsCompleteAgainAfterTheKey) {
  for (const char* key : {"a", "A", "n", "N"}) {
    TestSession t;
    t.keys.Type(key).Type("z");  // z: any key ends the screen
    ShowMainScreen(t);
    // The main loop drew its whole screen over the key prompt.
    EXPECT_EQ(t.console.RowText(24, 1, 77), "Please choose..." + std::string(61, ' ')) << key;
    EXPECT_EQ(t.console.RowText(25, 1, 6), " About") << key;
    EXPECT_EQ(CellForeground(t.console.At(25, 2)), 15);
    EXPECT_EQ(CellBackground(t.console.At(12, 40)), 1) << key;
    EXPECT_TRUE(t.console.CursorVisible());
    EXPECT_EQ(t.console.Column(), 17);
  }
}

TEST(InformationScreens, KeyPromptIsBlueOnWhite) {
  TestSession t;
  t.keys.Type("n");  // the script ends inside the key wait
  ShowMainScreen(t);
  EXPECT_EQ(t.console.RowText(24, 1, 27), "...Press any key to cont...");
  for (int c = 1; c <= 27; ++c) {
    EXPECT_EQ(CellForeground(t.console.At(24, c)), 1);
    EXPECT_EQ(CellBackground(t.console.At(24, c)), 7);
  }
}

}  // namespace
}  // namespace zd
