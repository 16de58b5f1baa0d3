// The prompt, clear and key-wait operations every screen uses.
#include "screens/screen_helpers.h"

#include <gtest/gtest.h>

#include "support/test_session.h"

namespace zd {
namespace {

using testing::TestSession;

const Cell kMarked{'X', MakeAttribute(2, 3)};

TEST(PromptAt, ShowOnlyWritesThePromptAndWaitsForNothing) {
  TestSession t;
  t.keys.Type("k");
  EXPECT_EQ(PromptAt(t.session, "Ask", 10, 5, PromptMode::kShowOnly), "");
  EXPECT_EQ(t.console.RowText(10, 5, 7), "Ask");
  EXPECT_EQ(t.console.Column(), 8);
  EXPECT_EQ(t.keys.Waits(), 0);
}

TEST(PromptAt, OneKeyReturnsOneUnechoedKey) {
  struct Case {
    std::string key;
    std::string result;
  };
  for (const Case& c :
       {Case{"y", "y"}, Case{"\r", "\r"}, Case{ExtendedKey(scan::kF1), std::string(1, '\0')},
        Case{ExtendedKey(scan::kLeft), std::string(1, '\0')}}) {
    TestSession t;
    t.keys.Key(c.key).Type("z");
    EXPECT_EQ(PromptAt(t.session, "Q? ", 24, 1, PromptMode::kOneKey), c.result);
    EXPECT_TRUE(t.console.CursorVisible());
    EXPECT_EQ(t.console.RowText(24, 1, 4), "Q?  ");  // nothing echoed
    EXPECT_FALSE(t.keys.Empty());                    // the next key stays waiting
  }
}

TEST(PromptAt, LineReturnsTheLineAsTyped) {
  {
    TestSession t;
    t.keys.Type("  ab C  ").Enter();
    EXPECT_EQ(PromptAt(t.session, "Name: ", 24, 1, PromptMode::kLine), "  ab C  ");
    EXPECT_EQ(t.console.RowText(24, 1, 14), "Name:   ab C  ");
    EXPECT_EQ(t.console.Row(), 24);
    EXPECT_EQ(t.console.Column(), 15);
  }
  TestSession t;
  t.keys.Enter();
  EXPECT_EQ(PromptAt(t.session, "Name: ", 24, 1, PromptMode::kLine), "");
}

TEST(PromptAt, LineOnTheMenuRowDoesNotScroll) {
  TestSession t;
  t.Fill();
  t.keys.Type("abc").Enter();
  EXPECT_EQ(PromptAt(t.session, "F: ", 25, 1, PromptMode::kLine), "abc");
  EXPECT_EQ(t.console.RowText(25, 1, 6), "F: abc");
  EXPECT_EQ(t.console.RowText(1), std::string(80, 'X'));
  EXPECT_EQ(t.console.Row(), 25);
}

TEST(ClearHelpers, BlankTheirAreasAndLeaveTheRest) {
  TestSession t;
  t.Fill('X', 2, 3);
  t.console.SetColor(4, 7);
  ClearPromptLine(t.session);
  EXPECT_EQ(t.console.Row(), 24);
  EXPECT_EQ(t.console.Column(), 1);
  ClearMenuLine(t.session);
  EXPECT_EQ(t.console.Row(), 25);
  EXPECT_EQ(t.console.Column(), 78);
  ClearWorkArea(t.session);
  EXPECT_FALSE(t.console.CursorVisible());
  EXPECT_EQ(t.console.Row(), 22);
  EXPECT_EQ(t.console.Column(), 77);

  const Cell blank{' ', MakeAttribute(4, 7)};
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      bool cleared = ((r == 24 || r == 25) && c <= 77) || (r >= 4 && r <= 22 && c >= 2 && c <= 76);
      if (r == 25 && c == 80) continue;  // Fill stops one cell short
      EXPECT_EQ(t.console.At(r, c), cleared ? blank : kMarked) << r << "," << c;
    }
  }
}

TEST(WaitAnyKey, ShowsThePromptAndTakesExactlyOneKeyOfAnyKind) {
  for (const std::string& key : {std::string("\r"), std::string("\x1B"), ExtendedKey(scan::kF5),
                                 ExtendedKey(scan::kDown), std::string("a")}) {
    TestSession t;
    t.Fill('X', 2, 3);
    t.console.SetColor(1, 7);
    t.keys.Key(key).Type("n");
    WaitAnyKey(t.session);
    EXPECT_EQ(t.console.RowText(24), "...Press any key to cont..." + std::string(53, 'X'));
    EXPECT_EQ(CellForeground(t.console.At(24, 1)), 1);
    EXPECT_EQ(CellBackground(t.console.At(24, 1)), 7);
    EXPECT_TRUE(t.console.CursorVisible());
    EXPECT_EQ(t.console.Row(), 24);
    EXPECT_EQ(t.console.Column(), 28);
    EXPECT_EQ(t.keys.Waits(), 1);
    EXPECT_FALSE(t.keys.Empty());
  }
}

}  // namespace
}  // namespace zd
