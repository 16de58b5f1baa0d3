// The writing operations: free-format items, blanks, line ends and the
// line-width rule on a real console.
#include "text/text_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/field_template.h"
#include "text/text_target.h"
#include "platform/console.h"
#include "support/string_target.h"

namespace zd {
namespace {

TEST(TextWriterTest, WritesFreeFormatItemsIntoAFile) {
  testing::StringTarget file;
  WriteText(file, "g");
  WriteNumber(file, 1);
  WriteText(file, " = ");
  WriteNumber(file, 1.414214f);
  EndLine(file);
  EXPECT_EQ(file.text, "g 1  =  1.414214 \r\n");
  file.text.clear();
  WriteNumber(file, std::int64_t{5'000'000'000});
  WriteText(file, "");
  EXPECT_EQ(file.text, " 5000000000 ");
}

TEST(TextWriterTest, NeverMovesAnythingInAFile) {
  testing::StringTarget file;
  const std::string long_text(300, 'x');
  WriteText(file, long_text);
  WriteNumber(file, -2.5f);
  EXPECT_EQ(file.text, long_text + "-2.5 ");
}

TEST(TextWriterTest, TakesBlankCountsModuloTheTargetsLimit) {
  testing::StringTarget file;
  WriteBlanks(file, 300);
  EXPECT_EQ(file.text, std::string(45, ' '));
  WriteBlanks(file, 255);
  WriteBlanks(file, 0);
  EXPECT_EQ(file.text.size(), 45u);

  Console console;
  ConsoleTarget screen(console);
  console.Locate(3, 1);
  WriteBlanks(screen, 85);
  EXPECT_EQ(console.Column(), 6);
  WriteBlanks(screen, 80);
  EXPECT_EQ(console.Column(), 6);
}

class ConsoleLineWidthTest : public ::testing::Test {
 protected:
  Console console;
  ConsoleTarget screen{console};
};

TEST_F(ConsoleLineWidthTest, ATextThatFitsFillsTheLineToTheEdge) {
  console.Locate(5, 71);
  WriteText(screen, "0123456789");
  EXPECT_EQ(console.RowText(5, 71, 80), "0123456789");
  EXPECT_EQ(console.Row(), 5);
  EXPECT_EQ(console.Column(), 81);
}

TEST_F(ConsoleLineWidthTest, ATextThatDoesNotFitStartsTheNextLine) {
  console.Locate(5, 71);
  WriteText(screen, "0123456789A");
  EXPECT_EQ(console.RowText(5, 71, 80), std::string(10, ' '));
  EXPECT_EQ(console.RowText(6, 1, 11), "0123456789A");
}

TEST_F(ConsoleLineWidthTest, ANumberCountsItsTrailingBlank) {
  console.Locate(5, 72);
  WriteNumber(screen, 1.414214f);
  EXPECT_EQ(console.RowText(6, 1, 10), " 1.414214 ");
  EXPECT_EQ(console.RowText(5, 72, 80), std::string(9, ' '));

  console.Locate(8, 71);
  WriteNumber(screen, 1.414214f);
  EXPECT_EQ(console.RowText(8, 71, 80), " 1.414214 ");
  EXPECT_EQ(console.Column(), 81);
}

TEST_F(ConsoleLineWidthTest, ALongTextFromColumnOneWrapsWithoutALineEnd) {
  console.Locate(5, 1);
  const std::string text = std::string(80, 'a') + "bcdef";
  WriteText(screen, text);
  EXPECT_EQ(console.RowText(5), std::string(80, 'a'));
  EXPECT_EQ(console.RowText(6, 1, 6), "bcdef ");
  EXPECT_EQ(console.Column(), 6);
}

TEST_F(ConsoleLineWidthTest, BehindTheEdgeALineEndMovesDownOneRowOnly) {
  console.Locate(5, 1);
  WriteText(screen, std::string(80, 'a'));
  EndLine(screen);
  EXPECT_EQ(console.Row(), 6);
  EXPECT_EQ(console.Column(), 1);

  console.Locate(10, 1);
  WriteText(screen, std::string(80, 'a'));
  WriteText(screen, "");  // nothing to write, so no line end either
  EXPECT_EQ(console.Column(), 81);
  WriteText(screen, "b");
  EXPECT_EQ(console.Row(), 11);
  EXPECT_EQ(console.RowText(11, 1, 2), "b ");
}

TEST_F(ConsoleLineWidthTest, TemplateLinesAndBlanksAreNeverMoved) {
  console.Locate(5, 75);
  FormatTemplate(screen, "&", {"0123456789"}, false);
  EXPECT_EQ(console.RowText(5, 75, 80), "012345");
  EXPECT_EQ(console.RowText(6, 1, 4), "6789");

  console.Locate(9, 78);
  WriteBlanks(screen, 5);
  EXPECT_EQ(console.Row(), 10);
  EXPECT_EQ(console.Column(), 3);
}

}  // namespace
}  // namespace zd
