// The shortest decimal text that reads back as the same double, laid out as
// std::to_chars lays it out (fixed or scientific, whichever is shorter, fixed
// on a tie), only faster: a long CSV of doubles spends most of its time here.
#pragma once

#include <cstddef>

namespace zd {

// Long enough for the text of any finite double: "-2.2250738585072014e-308".
constexpr std::size_t kShortestDoubleMaxChars = 24;
// Writes the text of a finite `value` at `out` (room for
// kShortestDoubleMaxChars) and returns the end of the text.
char* WriteShortestDouble(char* out, double value);

}  // namespace zd
