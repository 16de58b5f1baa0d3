// Rows of the boxes drawn by the main screen and the About box, built from
// their frame characters so every row comes out exactly as wide as its box.
#pragma once

#include <string>
#include <string_view>

namespace zd {

struct BoxStyle {
  int width;        // of every row, frame included
  char horizontal;  // the line of the top, middle and bottom rules
  char vertical;    // the side frame of a text row
};

// A rule: the corner or junction, the horizontal line, the closing character.
inline std::string BoxRule(const BoxStyle& box, char left, char right) {
  return left + std::string(box.width - 2, box.horizontal) + right;
}

// A text row: the side frame, the text padded with blanks, the side frame.
inline std::string BoxRow(const BoxStyle& box, std::string_view inner) {
  std::string row(1, box.vertical);
  row += inner;
  row.resize(box.width - 1, ' ');
  return row + box.vertical;
}

}  // namespace zd
