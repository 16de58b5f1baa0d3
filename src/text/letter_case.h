// Comparing names without regard to the case of their letters: device names
// and deck names typed in any case; and the lower-cased answer that the
// one-letter questions compare.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace zd {

inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

inline std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace zd
