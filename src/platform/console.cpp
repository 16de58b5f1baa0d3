// The emulated text console buffer and its cursor rules.
#include "platform/console.h"

namespace zd {

std::uint8_t MakeAttribute(int foreground, int background) {
  int blink = (foreground & 0x10) ? 0x80 : 0;
  return static_cast<std::uint8_t>(blink | ((background & 0x07) << 4) | (foreground & 0x0F));
}

Console::Console() {
  for (auto& row : cells_) row.fill(Cell{' ', MakeAttribute(7, 0)});
}

void Console::Clear() {
  Cell blank{' ', MakeAttribute(foreground_, background_)};
  for (auto& row : cells_) row.fill(blank);
  row_ = view_top_;
  column_ = 1;
  behind_edge_ = false;
  ++revision_;
}

void Console::SetColor(int foreground, int background) {
  foreground_ = foreground & 0x1F;
  background_ = background & 0x0F;
}

void Console::Locate(int row, int column) {
  row_ = row;
  column_ = column;
  behind_edge_ = false;
  ++revision_;
}

void Console::SetCursorShape(int start_line, int stop_line) {
  cursor_start_ = start_line & 0x1F;
  cursor_stop_ = stop_line & 0x1F;
  ++revision_;
}

void Console::SetViewport(int top, int bottom) {
  view_top_ = top;
  view_bottom_ = bottom;
  Locate(top, 1);
}

void Console::ScrollUp() {
  for (int r = view_top_; r < view_bottom_; ++r) cells_[r - 1] = cells_[r];
  cells_[view_bottom_ - 1].fill(Cell{' ', MakeAttribute(foreground_, background_)});
}

void Console::NewLine() {
  behind_edge_ = false;
  column_ = 1;
  if (row_ == view_bottom_) {
    ScrollUp();
  } else if (row_ < kScreenRows) {
    ++row_;
  }
  ++revision_;
}

void Console::PutByte(std::uint8_t byte) {
  if (behind_edge_) NewLine();
  cells_[row_ - 1][column_ - 1] = Cell{byte, MakeAttribute(foreground_, background_)};
  if (column_ == kScreenColumns) {
    behind_edge_ = true;
  } else {
    ++column_;
  }
  ++revision_;
}

void Console::Write(std::string_view bytes) {
  for (char c : bytes) PutByte(static_cast<std::uint8_t>(c));
}

std::string Console::RowText(int row, int first, int last) const {
  std::string text;
  for (int c = first; c <= last; ++c) text.push_back(static_cast<char>(At(row, c).glyph));
  return text;
}

}  // namespace zd
