// std::to_chars of a float gives the shortest round-trip text.
#include "text/shortest_single.h"

#include <array>
#include <charconv>

namespace zd {

std::string ShortestSingleText(float value) {
  // The longest is "-1.17549435e-38" and the like.
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  return std::string(text.data(), end);
}

}  // namespace zd
