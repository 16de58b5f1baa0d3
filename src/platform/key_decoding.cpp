// The one table from curses key codes to PC scan codes, and the byte rules of
// ordinary characters.
#include "platform/key_decoding.h"

#include <curses.h>

#include <array>
#include <utility>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace zd {
namespace {

constexpr auto kExtendedKeys = std::to_array<std::pair<int, char>>({
    {KEY_F(1), scan::kF1},   {KEY_F(2), scan::kF2},     {KEY_F(3), scan::kF3},
    {KEY_F(4), scan::kF4},   {KEY_F(5), scan::kF5},     {KEY_F(6), scan::kF6},
    {KEY_F(7), scan::kF7},   {KEY_F(8), scan::kF8},     {KEY_F(9), scan::kF9},
    {KEY_F(10), scan::kF10}, {KEY_F(11), scan::kF11},   {KEY_F(12), scan::kF12},
    {KEY_UP, scan::kUp},     {KEY_DOWN, scan::kDown},   {KEY_LEFT, scan::kLeft},
    {KEY_RIGHT, scan::kRight},
    {KEY_HOME, scan::kHome}, {KEY_END, scan::kEnd},     {KEY_PPAGE, scan::kPageUp},
    {KEY_NPAGE, scan::kPageDown},
    {KEY_IC, scan::kInsert}, {KEY_DC, scan::kDelete},
    // The corner keys of the numeric keypad, as some terminals report them.
    {KEY_A1, scan::kHome},   {KEY_A3, scan::kPageUp},   {KEY_C1, scan::kEnd},
    {KEY_C3, scan::kPageDown},
    // Terminals in VT220 mode send Find and Select for Home and End.
    {KEY_FIND, scan::kHome}, {KEY_SELECT, scan::kEnd},
});

std::string DecodeKeyCode(wint_t code) {
  if (code == KEY_ENTER) return std::string(1, kEnterKey);
  if (code == KEY_BACKSPACE) return std::string(1, kBackspaceKey);
  for (const auto& [curses_code, scan_code] : kExtendedKeys) {
    if (static_cast<wint_t>(curses_code) == code) return ExtendedKey(scan_code);
  }
  return {};
}

std::string DecodeCharacter(wint_t ch) {
  switch (ch) {
    case L'\r':
    case L'\n':
      return std::string(1, kEnterKey);
    case 127:
    case 8:
      return std::string(1, kBackspaceKey);
    case 0:
      // A lone code 0 would read as the start of an extended key.
      return {};
  }
  const int byte = Cp437FromUnicode(static_cast<char32_t>(ch));
  if (byte < 0) return {};
  return std::string(1, static_cast<char>(byte));
}

}  // namespace

std::string DecodeCursesKey(int status, wint_t ch) {
  if (status == KEY_CODE_YES) return DecodeKeyCode(ch);
  if (status == OK) return DecodeCharacter(ch);
  return {};
}

}  // namespace zd
