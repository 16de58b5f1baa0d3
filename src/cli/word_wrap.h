// Text broken into lines of a given number of columns, for the help texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// The columns text takes on a terminal: one a character, each UTF-8 sequence
// (µ, Ω) one character.
std::size_t ColumnCount(std::string_view text);

// The lines of text, each of at most width columns, broken at blanks. A line
// end of text stays one; a blank where a line is broken is dropped; a line
// that is broken keeps its indentation on every line it gives. A word wider
// than width stands alone on a line, whole.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

}  // namespace zd
