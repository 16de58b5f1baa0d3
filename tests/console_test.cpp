// The emulated console: colours, the right-edge rule, scrolling and glyphs.
#include "platform/console.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(Console, StartsWhiteOnBlackWithTheCursorHidden) {
  Console console;
  EXPECT_EQ(console.Foreground(), 7);
  EXPECT_EQ(console.Background(), 0);
  EXPECT_FALSE(console.CursorVisible());
  EXPECT_EQ(console.At(13, 40), (Cell{' ', MakeAttribute(7, 0)}));
}

TEST(Console, CellsKeepForegroundBlinkAndTheLowBitsOfTheBackground) {
  Console console;
  console.SetColor(4, 15);  // background 15 shows as white
  console.PutByte('r');
  console.SetColor(17, 1);  // 16..31 blink
  console.PutByte('b');
  EXPECT_EQ(CellForeground(console.At(1, 1)), 4);
  EXPECT_EQ(CellBackground(console.At(1, 1)), 7);
  EXPECT_FALSE(CellBlinks(console.At(1, 1)));
  EXPECT_EQ(CellForeground(console.At(1, 2)), 1);
  EXPECT_TRUE(CellBlinks(console.At(1, 2)));
}

TEST(Console, ClearUsesTheCurrentColoursAndHomesTheCursor) {
  Console console;
  console.Locate(9, 9);
  console.SetColor(15, 1);
  console.Clear();
  EXPECT_EQ(console.Row(), 1);
  EXPECT_EQ(console.Column(), 1);
  EXPECT_EQ(console.At(25, 80), (Cell{' ', MakeAttribute(15, 1)}));
}

TEST(Console, ControlBytesAreGlyphs) {
  Console console;
  console.Write(std::string("\r\n\a\x1B\0", 5));
  EXPECT_EQ(console.RowText(1, 1, 5), std::string("\r\n\a\x1B\0", 5));
  EXPECT_EQ(console.Row(), 1);
  EXPECT_EQ(console.Column(), 6);
}

TEST(Console, RightEdgeLeavesTheCursorBehindTheEdgeUntilTheNextCharacter) {
  Console console;
  console.Locate(3, 80);
  console.PutByte('a');
  EXPECT_EQ(console.Row(), 3);
  EXPECT_EQ(console.Column(), 81);
  console.PutByte('b');
  EXPECT_EQ(console.At(4, 1).glyph, 'b');
  EXPECT_EQ(console.Column(), 2);
}

TEST(Console, LineEndBehindTheEdgeMovesDownOneRowOnly) {
  Console console;
  console.Locate(3, 1);
  console.Write(std::string(80, 'x'));
  console.NewLine();
  EXPECT_EQ(console.Row(), 4);
  EXPECT_EQ(console.Column(), 1);
}

TEST(Console, LineEndOnTheBottomRowScrollsTheViewport) {
  Console console;
  console.SetViewport(1, 25);
  for (int r = 1; r <= 25; ++r) {
    console.Locate(r, 1);
    console.PutByte(static_cast<char>('A' + r - 1));
  }
  console.SetColor(7, 1);
  console.Locate(25, 1);
  console.NewLine();
  EXPECT_EQ(console.At(1, 1).glyph, 'B');
  EXPECT_EQ(console.At(24, 1).glyph, 'Y');
  EXPECT_EQ(console.At(25, 1), (Cell{' ', MakeAttribute(7, 1)}));
  EXPECT_EQ(console.Row(), 25);
}

TEST(Console, WritingIntoTheLastCellDoesNotScroll) {
  Console console;
  console.Locate(1, 1);
  console.PutByte('T');
  console.Locate(25, 80);
  console.PutByte('z');
  EXPECT_EQ(console.At(1, 1).glyph, 'T');
  EXPECT_EQ(console.At(25, 80).glyph, 'z');
  // The next printable character wraps, and that scrolls.
  console.PutByte('w');
  EXPECT_EQ(console.At(24, 80).glyph, 'z');
  EXPECT_EQ(console.At(25, 1).glyph, 'w');
}

}  // namespace
}  // namespace zd
