// The emulated text console: 25 rows x 80 columns of code page 437 cells with
// colour attributes, the cursor, the scrolling viewport and the right-edge rule.
// This buffer is the single source of truth for what the screen shows; the
// terminal renderer only copies it out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zd {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

// A cell's attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
struct Cell {
  std::uint8_t glyph = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

std::uint8_t MakeAttribute(int foreground, int background);
inline int CellForeground(const Cell& c) { return c.attribute & 0x0F; }
inline int CellBackground(const Cell& c) { return (c.attribute >> 4) & 0x07; }
inline bool CellBlinks(const Cell& c) { return (c.attribute & 0x80) != 0; }

class Console {
 public:
  Console();

  // Clears the whole screen in the current colours; the cursor goes to the
  // top-left corner of the viewport.
  void Clear();
  // Foreground 0..31 (16..31 blinking), background 0..15 (a cell keeps the low
  // three bits).
  void SetColor(int foreground, int background);
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }

  // 1-based row and column; leaves the behind-the-edge state.
  void Locate(int row, int column);
  int Row() const { return row_; }
  // 1..80, or 81 while the cursor stands behind the right edge.
  int Column() const { return behind_edge_ ? kScreenColumns + 1 : column_; }

  void SetCursorVisible(bool visible) { cursor_visible_ = visible; }
  bool CursorVisible() const { return cursor_visible_; }
  void SetCursorShape(int start_line, int stop_line);
  int CursorStart() const { return cursor_start_; }
  int CursorStop() const { return cursor_stop_; }

  // Rows top..bottom scroll; the cursor goes to (top, 1).
  void SetViewport(int top, int bottom);

  // Every byte is a glyph, control bytes included.
  void PutByte(std::uint8_t byte);
  void Write(std::string_view bytes);
  // Column 1 of the next row; on the viewport's bottom row the viewport scrolls.
  void NewLine();

  const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }
  // The glyph bytes of columns first..last of a row, for tests and diagnostics.
  std::string RowText(int row, int first = 1, int last = kScreenColumns) const;

  // Counts every change of the buffer or the cursor, so a renderer can skip an
  // unchanged screen cheaply.
  std::uint64_t Revision() const { return revision_; }

 private:
  void ScrollUp();

  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  bool behind_edge_ = false;
  int foreground_ = 7;
  int background_ = 0;
  bool cursor_visible_ = false;
  int cursor_start_ = 6;
  int cursor_stop_ = 7;
  int view_top_ = 1;
  int view_bottom_ = kScreenRows;
  std::uint64_t revision_ = 0;
};

}  // namespace zd
