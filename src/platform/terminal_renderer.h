// Copies the console buffer onto the curses screen. A shadow copy of what the
// terminal shows keeps the output to the cells that changed; an unchanged
// screen costs no output at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/console.h"

namespace zd {

class TerminalRenderer {
 public:
  // Needs curses started: chooses the colour mode the terminal offers and
  // sets up its colour pairs.
  TerminalRenderer();

  // Brings the terminal up to date with the console: changed cells, the
  // cursor's position, visibility and shape, and the bell when asked.
  void Draw(const Console& console, bool ring_bell);
  // Shows the one-line notice of a terminal too small for the screen.
  void DrawTooSmall(int columns, int rows, bool ring_bell);
  // The terminal's contents are unknown (resized, or the process was
  // stopped): the next Draw paints everything.
  void Invalidate();

 private:
  // A curses attribute set (attr_t) and colour pair, kept here in plain types
  // so that curses' macros stay out of the headers that include this one.
  struct CellStyle {
    std::uint32_t attributes = 0;
    short pair = 0;
  };
  void ChooseColours();
  void DrawCell(int row, int column, const Cell& cell);
  void SetCursorMode(int mode);

  std::array<CellStyle, 256> styles_{};  // by attribute byte
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> shown_{};
  bool shown_valid_ = false;
  bool notice_shown_ = false;
  int cursor_mode_ = -1;      // as curs_set: 0 hidden, 1 normal, 2 block
  std::string steady_block_;  // empty where the terminal has no Ss
  std::string steady_underline_;
  int cursor_row_ = -1;
  int cursor_column_ = -1;
};

}  // namespace zd
