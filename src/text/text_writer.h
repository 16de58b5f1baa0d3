// The free-format writing operations on a text target, with the line-width
// rule that moves an item which would not fit onto the next line.
#pragma once

#include <cstdint>
#include <string_view>

namespace zd {

class TextTarget;

// One item under the line-width rule; an empty text writes nothing.
void WriteText(TextTarget& target, std::string_view text);
// The free format of the value and one blank, as one item.
void WriteNumber(TextTarget& target, float value);
void WriteNumber(TextTarget& target, int value);
void WriteNumber(TextTarget& target, std::int64_t value);
// n blanks, n taken modulo 80 on a screen and modulo 255 in a file; never
// moved by the line-width rule.
void WriteBlanks(TextTarget& target, int n);
void EndLine(TextTarget& target);

}  // namespace zd
