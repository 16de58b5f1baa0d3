// The console-to-curses renderer: colour mapping, glyphs and the shadow copy.
#include "platform/terminal_renderer.h"

#include <curses.h>

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/cursor_style.h"

namespace zd {
namespace {

// Console colour order (blue before red) to curses' (red before blue).
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

short CursesColour(int console_colour, bool bright) {
  return static_cast<short>(kCursesColour[console_colour & 7] + (bright ? 8 : 0));
}

// Start and stop scan lines covering half the cell or more read as a block.
bool ShapeIsBlock(int start_line, int stop_line) { return stop_line - start_line >= 3; }

}  // namespace

TerminalRenderer::TerminalRenderer()
    : steady_block_(SteadyCursorBytes(true)), steady_underline_(SteadyCursorBytes(false)) {
  ChooseColours();
  SetCursorMode(0);
}

void TerminalRenderer::ChooseColours() {
  const bool has_colour = has_colors() && start_color() == OK;
  // With 16 colours each console colour has its own; with 8 a bright
  // foreground is the normal colour in bold, which such terminals brighten.
  const bool sixteen = has_colour && COLORS >= 16 && COLOR_PAIRS >= 128;
  const bool coloured = has_colour && COLOR_PAIRS >= 64;
  // Pair 0 cannot be defined, only assumed: it becomes white on black, the
  // console's start-up colours, and the numbering below gives it to them.
  if (coloured) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  const int foregrounds = sixteen ? 16 : 8;
  for (int attribute = 0; attribute < 256; ++attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    CellStyle& style = styles_[attribute];
    if (attribute & 0x80) style.attributes |= A_BLINK;
    if (foreground >= 8 && !sixteen) style.attributes |= A_BOLD;
    if (!coloured) continue;
    const int shown_foreground = foreground % foregrounds;
    style.pair = static_cast<short>(background * foregrounds + (shown_foreground ^ 7));
    if (style.pair != 0 && attribute < 0x80) {
      init_pair(style.pair, CursesColour(foreground, sixteen && foreground >= 8),
                CursesColour(background, false));
    }
  }
}

void TerminalRenderer::Invalidate() {
  shown_valid_ = false;
  notice_shown_ = false;
  cursor_mode_ = -1;
  cursor_row_ = -1;
  clearok(curscr, TRUE);
}

void TerminalRenderer::SetCursorMode(int mode) {
  if (mode == cursor_mode_) return;
  // The very-visible (block) cursor is only a variant of the shown one: many
  // terminals' sequence for it does not show a hidden cursor, so the normal
  // cursor is shown first. Terminals without the variant keep the normal one.
  curs_set(mode == 0 ? 0 : 1);
  if (mode == 2) curs_set(2);
  // Where the terminal can set the shape, the block is a steady block (and
  // the normal cursor a steady underline), whatever the user's own setting.
  if (mode != 0) WriteToTerminal(mode == 2 ? steady_block_ : steady_underline_);
  cursor_mode_ = mode;
}

void TerminalRenderer::DrawCell(int row, int column, const Cell& cell) {
  const wchar_t text[2] = {static_cast<wchar_t>(UnicodeFromCp437(cell.glyph)), L'\0'};
  const CellStyle& style = styles_[cell.attribute];
  cchar_t shaped;
  setcchar(&shaped, text, static_cast<attr_t>(style.attributes), style.pair, nullptr);
  // Adding a character in the terminal's last cell would move the cursor off
  // the screen and fail; inserting it there leaves the cursor in place.
  if (row == LINES - 1 && column == COLS - 1) {
    mvwins_wch(stdscr, row, column, &shaped);
  } else {
    mvwadd_wch(stdscr, row, column, &shaped);
  }
}

void TerminalRenderer::Draw(const Console& console, bool ring_bell) {
  bool changed = !shown_valid_;
  if (!shown_valid_) werase(stdscr);
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell& cell = console.At(row + 1, column + 1);
      if (shown_valid_ && shown_[row][column] == cell) continue;
      DrawCell(row, column, cell);
      shown_[row][column] = cell;
      changed = true;
    }
  }
  shown_valid_ = true;
  notice_shown_ = false;

  const int row = console.Row() - 1;
  const int column = std::min(console.Column(), kScreenColumns) - 1;
  const int mode = !console.CursorVisible()                                    ? 0
                   : ShapeIsBlock(console.CursorStart(), console.CursorStop()) ? 2
                                                                               : 1;
  changed = changed || row != cursor_row_ || column != cursor_column_;
  cursor_row_ = row;
  cursor_column_ = column;
  // The cursor is hidden before the cells are painted and shown after them,
  // so it never flickers across the screen.
  if (mode == 0) SetCursorMode(0);
  if (changed) {
    wmove(stdscr, row, column);
    wnoutrefresh(stdscr);
    doupdate();
  }
  SetCursorMode(mode);
  if (ring_bell) beep();
}

void TerminalRenderer::DrawTooSmall(int columns, int rows, bool ring_bell) {
  if (!notice_shown_) {
    const std::string notice = "ZANDRIFT needs a terminal of at least 80 x 25 characters (now " +
                               std::to_string(columns) + "x" + std::to_string(rows) + ")";
    shown_valid_ = false;
    SetCursorMode(0);
    clearok(curscr, TRUE);
    werase(stdscr);
    // Wrapped over the rows a narrow terminal needs; the last cell stays free.
    mvwaddnstr(stdscr, 0, 0, notice.c_str(), std::max(columns * rows - 1, 0));
    wnoutrefresh(stdscr);
    doupdate();
    notice_shown_ = true;
  }
  if (ring_bell) beep();
}

}  // namespace zd
