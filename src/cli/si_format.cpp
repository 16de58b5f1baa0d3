// SI prefixes: the largest power of 1000 not above the magnitude, after the
// rounding to the digits shown (so 999.97 at four digits is "1.000k").
#include "cli/si_format.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zd {
namespace {

struct Prefix {
  int exponent;
  const char* symbol;
};

constexpr std::array<Prefix, 11> kPrefixes = {{
    {-15, "f"},
    {-12, "p"},
    {-9, "n"},
    {-6, "u"},
    {-3, "m"},
    {0, ""},
    {3, "k"},
    {6, "M"},
    {9, "G"},
    {12, "T"},
    {15, "P"},
}};
constexpr std::size_t kNoPrefix = 5;
constexpr double kThousand = 1000.0;
constexpr double kTen = 10.0;

struct Scaled {
  std::string digits;
  const char* symbol;
};

// printf's format for the digits: %g drops trailing zeros, %f keeps them.
Scaled Scale(double value, int digits, bool keep_zeros) {
  const double magnitude = std::abs(value);
  std::size_t chosen = kNoPrefix;
  if (magnitude > 0.0) {
    chosen = 0;
    for (std::size_t i = 0; i < kPrefixes.size(); ++i) {
      if (magnitude >= std::pow(kTen, kPrefixes[i].exponent)) chosen = i;
    }
  }
  char text[48];
  const auto print = [&] {
    const double scaled = value / std::pow(kTen, kPrefixes[chosen].exponent);
    if (keep_zeros) {
      const double size = std::abs(scaled);
      const int integer_digits = size >= 100.0 ? 3 : size >= 10.0 ? 2 : 1;
      std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - integer_digits), scaled);
    } else {
      std::snprintf(text, sizeof text, "%.*g", digits, scaled);
    }
  };
  print();
  if (std::abs(std::strtod(text, nullptr)) >= kThousand && chosen + 1 < kPrefixes.size()) {
    ++chosen;
    print();
  }
  return {text, kPrefixes[chosen].symbol};
}

}  // namespace

std::string SiLabel(double value, int digits) {
  if (value == 0.0) return "0";
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
  const Scaled s = Scale(value, digits, false);
  return s.digits + s.symbol;
}

std::string SiShort(double value, int digits, std::string_view unit) {
  if (value == 0.0 || !std::isfinite(value)) return SiLabel(value) + " " + std::string(unit);
  const Scaled s = Scale(value, digits, false);
  return s.digits + " " + s.symbol + std::string(unit);
}

std::string SiQuantity(double value, int digits, std::string_view unit) {
  if (!std::isfinite(value)) {
    return std::string(std::isnan(value) ? "nan"
                       : value > 0       ? "inf"
                                         : "-inf") +
           " " + std::string(unit);
  }
  const Scaled s = Scale(value, digits, true);
  return s.digits + " " + s.symbol + std::string(unit);
}

}  // namespace zd
