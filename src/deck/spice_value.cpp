// SPICE number syntax with scale suffixes.
#include "deck/spice_value.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "text/letter_case.h"

namespace zd {
namespace {

struct ScaleSuffix {
  std::string_view letters;
  double factor;
};

// "meg" before "m": the longest suffix that matches is the one SPICE reads.
constexpr std::array<ScaleSuffix, 9> kSuffixes = {{
    {"meg", 1e6},
    {"f", 1e-15},
    {"p", 1e-12},
    {"n", 1e-9},
    {"u", 1e-6},
    {"m", 1e-3},
    {"k", 1e3},
    {"g", 1e9},
    {"t", 1e12},
}};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The length of the number at the start of the text: sign, digits with an
// optional point, and an exponent only when digits follow the E.
std::size_t NumberLength(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && IsDigit(t[j])) {
      while (j < t.size() && IsDigit(t[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

std::optional<double> ParseSpiceValue(std::string_view text) {
  const std::size_t length = NumberLength(text);
  if (length == 0) return std::nullopt;
  // strtod rather than from_chars: it accepts the leading '+'.
  const std::string number(text.substr(0, length));
  double value = std::strtod(number.c_str(), nullptr);
  std::string_view rest = text.substr(length);
  for (const ScaleSuffix& s : kSuffixes) {
    if (rest.size() >= s.letters.size() &&
        EqualIgnoringCase(rest.substr(0, s.letters.size()), s.letters)) {
      value *= s.factor;
      rest.remove_prefix(s.letters.size());
      break;
    }
  }
  for (char c : rest) {
    if (!IsLetter(c)) return std::nullopt;
  }
  return value;
}

}  // namespace zd
