// Comparing names without regard to the case of their letters: device names
// and deck names typed in any case.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace zd {

inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace zd
