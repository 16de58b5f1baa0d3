// The echoed line input with its editing keys.
#include "platform/line_input.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace zd {
namespace {

// Draws the line from its start column, blanking the cells a shorter line
// leaves behind, and puts the cursor at the insertion point.
void Echo(Console& console, int row, int start, const std::string& line, std::size_t shown_before,
          std::size_t insert_at) {
  console.Locate(row, start);
  console.Write(line);
  for (std::size_t i = line.size(); i < shown_before; ++i) console.PutByte(' ');
  console.Locate(row, start + static_cast<int>(insert_at));
}

bool IsTypedCharacter(unsigned char c) { return c == '\t' || (c >= 32 && c != 127); }

}  // namespace

std::string ReadEchoedLine(Console& console, Keyboard& keyboard) {
  return *ReadEchoedLine(console, keyboard, EscapeKey::kEmptiesLine);
}

std::optional<std::string> ReadEchoedLine(Console& console, Keyboard& keyboard, EscapeKey escape) {
  const int row = console.Row();
  const int start = std::min(console.Column(), kScreenColumns);
  // Keep the cursor on the row: the last cell of the row stays free for it.
  const std::size_t room =
      std::min<std::size_t>(kLineInputLimit, static_cast<std::size_t>(kScreenColumns - start));
  std::string line;
  std::size_t at = 0;
  // The cursor shows while the line is typed and is left as it was found.
  const bool was_visible = console.CursorVisible();
  console.SetCursorVisible(true);
  console.Locate(row, start);
  for (;;) {
    const std::size_t shown = line.size();
    std::string key = keyboard.WaitKey();
    if (key.empty()) continue;
    if (key.size() == 2 && key[0] == '\0') {
      switch (key[1]) {
        case scan::kLeft:
          at = at > 0 ? at - 1 : 0;
          break;
        case scan::kRight:
          at = std::min(at + 1, line.size());
          break;
        case scan::kHome:
          at = 0;
          break;
        case scan::kEnd:
          at = line.size();
          break;
        case scan::kDelete:
          if (at < line.size()) line.erase(at, 1);
          break;
        default:
          break;
      }
    } else {
      const auto c = static_cast<unsigned char>(key[0]);
      if (c == kEnterKey) {
        console.Locate(row, start + static_cast<int>(line.size()));
        console.SetCursorVisible(was_visible);
        return line;
      }
      if (c == kBackspaceKey) {
        if (at > 0) line.erase(--at, 1);
      } else if (c == kEscapeKey) {
        if (escape == EscapeKey::kAbandonsLine) {
          console.SetCursorVisible(was_visible);
          return std::nullopt;
        }
        line.clear();
        at = 0;
      } else if (IsTypedCharacter(c) && line.size() < room) {
        line.insert(at++, 1, static_cast<char>(c));
      }
    }
    Echo(console, row, start, line, shown, at);
  }
}

}  // namespace zd
