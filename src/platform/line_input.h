// The echoed line input: typed characters appear at the cursor, Enter ends
// the line, and no line end is written after it.
#pragma once

#include <optional>
#include <string>

namespace zd {

class Console;
class Keyboard;

// The longest line accepted; the line also stops at the right edge of the
// row, so typing never wraps or scrolls the screen.
constexpr int kLineInputLimit = 255;

// What Escape does in a line: empty it, or give the line up altogether.
enum class EscapeKey { kEmptiesLine, kAbandonsLine };

// Editing keys: Backspace, Delete, Left, Right, Home, End; Escape empties the
// line. Extended keys other than these are ignored: Alt keys, modified keys
// and characters that code page 437 lacks are never inserted.
std::string ReadEchoedLine(Console& console, Keyboard& keyboard);
// The same, but with kAbandonsLine Escape ends the input without a line
// (nullopt); what was typed stays on the screen.
std::optional<std::string> ReadEchoedLine(Console& console, Keyboard& keyboard, EscapeKey escape);

}  // namespace zd
