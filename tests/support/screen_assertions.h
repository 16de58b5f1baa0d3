// What the screen tests check the console and written text with: the text at
// a place on the screen, a screen run until it waits for a key the script does
// not have, the sentinel fill that shows which cells a screen leaves alone,
// rows padded to their width, and text split into its CR LF lines.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "support/scripted_keyboard.h"

namespace zd::testing {

// The text on the screen at (row, column), as long as the expected text.
inline ::testing::AssertionResult ShowsAt(const Console& console, int row, int column,
                                          std::string_view text) {
  const std::string shown =
      console.RowText(row, column, column + static_cast<int>(text.size()) - 1);
  if (shown == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " from column " << column << " shows '"
                                       << shown << "', not '" << text << "'";
}

// Runs a screen until it waits for a key the script does not have; a screen
// that returns or fails otherwise is a failure.
template <typename Screen>
::testing::AssertionResult RunsUntilIdle(Screen&& screen) {
  try {
    screen();
  } catch (const ScriptExhausted&) {
    return ::testing::AssertionSuccess();
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "the screen failed: " << e.what();
  }
  return ::testing::AssertionFailure() << "the screen returned before the keys ran out";
}

// The glyph and colours every cell holds before the screen under test runs,
// so that the cells it leaves alone can be told from those it wrote.
constexpr char kSentinelGlyph = 'X';
constexpr int kSentinelForeground = 7;
constexpr int kSentinelBackground = 1;

inline void FillWithSentinel(Console& console, char glyph = kSentinelGlyph,
                             int foreground = kSentinelForeground,
                             int background = kSentinelBackground) {
  console.SetColor(foreground, background);
  console.Locate(1, 1);
  // The last cell is left out: writing it would scroll the screen.
  for (int i = 0; i < kScreenRows * kScreenColumns - 1; ++i) console.PutByte(glyph);
}

// Every cell of the screen at one moment.
class ScreenSnapshot {
 public:
  explicit ScreenSnapshot(const Console& console) {
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenColumns; ++c) cells_[r - 1][c - 1] = console.At(r, c);
    }
  }
  const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }

 private:
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_{};
};

// The row holds the glyphs and colours it held in the snapshot.
inline ::testing::AssertionResult RowUnchanged(const Console& console, const ScreenSnapshot& before,
                                               int row) {
  for (int c = 1; c <= kScreenColumns; ++c) {
    if (!(console.At(row, c) == before.At(row, c))) {
      return ::testing::AssertionFailure()
             << "row " << row << " changed at column " << c << ": '" << console.RowText(row) << "'";
    }
  }
  return ::testing::AssertionSuccess();
}

// The text with blanks up to the width (a whole row by default).
inline std::string Padded(std::string_view text, std::size_t width = kScreenColumns) {
  std::string row(text);
  if (row.size() < width) row.resize(width, ' ');
  return row;
}

// Lines as a file holds them, each ended by CR LF.
inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The lines of text, CR LF ended as in a file unless told otherwise; text
// after the last line end is a failure.
inline std::vector<std::string> SplitLines(const std::string& text,
                                           std::string_view line_end = "\r\n") {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(line_end, start)) != std::string::npos;
       start = end + line_end.size()) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

}  // namespace zd::testing
