// SI prefixes: the largest power of 1000 not above the magnitude, after the
// rounding to the digits shown (so 999.97 at four digits is "1.000k").
#include "views/si_format.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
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
constexpr int kPrefixStep = 3;
// Plain numbers of a bound are written without an exponent from 0.001 up.
constexpr int kLowestPlainExponent = -3;

struct Scaled {
  std::string digits;
  const char* symbol;
};

// Beyond the prefixes a number is written with an exponent, in the same
// digits: %e keeps the zeros that %f keeps, %g drops them.
std::string Exponent(double value, int digits, bool keep_zeros) {
  return keep_zeros ? fmt::format("{:.{}e}", value, std::max(0, digits - 1))
                    : fmt::format("{:.{}g}", value, digits);
}

// The digits in printf's manner: %g drops trailing zeros, %f keeps them.
Scaled Scale(double value, int digits, bool keep_zeros) {
  const double magnitude = std::abs(value);
  std::size_t chosen = kNoPrefix;
  if (magnitude > 0.0) {
    chosen = 0;
    for (std::size_t i = 0; i < kPrefixes.size(); ++i) {
      if (magnitude >= std::pow(kTen, kPrefixes[i].exponent)) chosen = i;
    }
  }
  std::string text;
  const auto print = [&] {
    const double scaled = value / std::pow(kTen, kPrefixes[chosen].exponent);
    if (keep_zeros) {
      const double size = std::abs(scaled);
      const int integer_digits = size >= 100.0 ? 3 : size >= 10.0 ? 2 : 1;
      text = fmt::format("{:.{}f}", scaled, std::max(0, digits - integer_digits));
    } else {
      text = fmt::format("{:.{}g}", scaled, digits);
    }
  };
  print();
  if (std::abs(std::strtod(text.c_str(), nullptr)) >= kThousand && chosen + 1 < kPrefixes.size()) {
    ++chosen;
    print();
  }
  // Rounded below 1 of the smallest prefix or to 1000 of the largest, the
  // number is beyond them all.
  const double shown = std::abs(std::strtod(text.c_str(), nullptr));
  if (magnitude > 0.0 && (shown < 1.0 || shown >= kThousand)) {
    return {Exponent(value, digits, keep_zeros), ""};
  }
  return {text, kPrefixes[chosen].symbol};
}

std::string NonFinite(double value) {
  return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
}

// A decimal of `digits` significant digits, as the digits and the power of
// ten of the first one: 1.036e-06 is {"1036", -6}.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal DecimalOf(double magnitude, int digits) {
  const std::string text = fmt::format("{:.{}e}", magnitude, digits - 1);
  const std::size_t e = text.find('e');
  Decimal d;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') d.digits += text[i];
  }
  d.exponent = std::atoi(text.c_str() + e + 1);
  return d;
}

double ValueOf(const Decimal& d) {
  return std::strtod(
      (d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1)).c_str(),
      nullptr);
}

// One unit of the last digit up or down, carrying into the exponent.
void Step(Decimal& d, int direction) {
  const long long units = std::stoll(d.digits) + direction;
  const long long lowest = static_cast<long long>(std::pow(kTen, d.digits.size() - 1));
  const long long limit = lowest * static_cast<long long>(kTen);
  if (units >= limit) {
    d.digits = std::to_string(lowest);
    ++d.exponent;
  } else if (units < lowest) {
    d.digits = std::to_string(limit - 1);
    --d.exponent;
  } else {
    d.digits = std::to_string(units);
  }
}

// The digits with the point after the first `integer_digits` of them.
std::string WithPoint(const std::string& digits, int integer_digits) {
  if (integer_digits <= 0) {
    return "0." + std::string(static_cast<std::size_t>(-integer_digits), '0') + digits;
  }
  const auto cut = static_cast<std::size_t>(integer_digits);
  if (cut >= digits.size()) return digits + std::string(cut - digits.size(), '0');
  return digits.substr(0, cut) + "." + digits.substr(cut);
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

std::string SiLabel(double value, int digits) {
  if (value == 0.0) return "0";
  if (!std::isfinite(value)) return NonFinite(value);
  const Scaled s = Scale(value, digits, false);
  return s.digits + s.symbol;
}

std::string SiShort(double value, int digits, std::string_view unit) {
  if (value == 0.0 || !std::isfinite(value)) return SiLabel(value) + " " + std::string(unit);
  const Scaled s = Scale(value, digits, false);
  return s.digits + " " + s.symbol + std::string(unit);
}

std::string SiQuantity(double value, int digits, std::string_view unit) {
  if (!std::isfinite(value)) return NonFinite(value) + " " + std::string(unit);
  const Scaled s = Scale(value, digits, true);
  return s.digits + " " + s.symbol + std::string(unit);
}

std::string SiBound(double value, int digits, std::string_view unit, BoundSide side,
                    BoundPrefix prefix) {
  if (value == 0.0 || !std::isfinite(value)) return SiLabel(value) + " " + std::string(unit);
  const bool negative = value < 0.0;
  const double magnitude = std::abs(value);
  // Rounding the magnitude towards zero keeps a positive upper bound and a
  // negative lower bound inside; away from zero the other two.
  const bool towards_zero = (side == BoundSide::kUpper) != negative;
  Decimal d = DecimalOf(magnitude, digits);
  const double shown = ValueOf(d);
  if (towards_zero && shown > magnitude) Step(d, -1);
  if (!towards_zero && shown < magnitude) Step(d, +1);

  const std::string sign = negative ? "-" : "";
  const int first = kPrefixes.front().exponent;
  const int last = kPrefixes.back().exponent + kPrefixStep - 1;
  if (prefix == BoundPrefix::kSi && d.exponent >= first && d.exponent <= last) {
    const int power = FloorDiv(d.exponent, kPrefixStep) * kPrefixStep;
    const Prefix& p = kPrefixes[static_cast<std::size_t>((power - first) / kPrefixStep)];
    return sign + WithPoint(d.digits, d.exponent - power + 1) + " " + p.symbol + std::string(unit);
  }
  if (prefix == BoundPrefix::kNone && d.exponent >= kLowestPlainExponent && d.exponent < digits) {
    return sign + WithPoint(d.digits, d.exponent + 1) + " " + std::string(unit);
  }
  return sign + WithPoint(d.digits, 1) + fmt::format("e{:+03d}", d.exponent) + " " +
         std::string(unit);
}

}  // namespace zd
