// Part values: the label through the SI formatter, the simulator's value from
// the shortest digits of the double with the point moved (no rounding).
#include "views/part_value_text.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>

#include "views/si_format.h"

namespace zd {
namespace {

constexpr int kLabelDigits = 3;
constexpr int kPrefixStep = 3;

std::string_view UnitOf(PartSymbol symbol) {
  switch (symbol) {
    case PartSymbol::kResistor:
      return "ohm";
    case PartSymbol::kInductor:
      return "H";
    case PartSymbol::kCapacitor:
      return "F";
    case PartSymbol::kCurrentSource:
      return "A";
  }
  return "";
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

struct SpiceScale {
  int exponent;
  const char* suffix;
};
// ngspice and LTspice alike read M as milli, so mega is Meg.
constexpr std::array<SpiceScale, 10> kScales = {{{-15, "f"},
                                                 {-12, "p"},
                                                 {-9, "n"},
                                                 {-6, "u"},
                                                 {-3, "m"},
                                                 {0, ""},
                                                 {3, "k"},
                                                 {6, "Meg"},
                                                 {9, "G"},
                                                 {12, "T"}}};

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

std::string PartValueLabel(PartSymbol symbol, double value, SchematicCharset charset) {
  std::string text = SiShort(value, kLabelDigits, UnitOf(symbol));
  if (charset == SchematicCharset::kUnicode) {
    ReplaceAll(text, " u", " \u00b5");
    ReplaceAll(text, "ohm", "\u03a9");
  }
  return text;
}

std::string SpiceValueText(double value) {
  if (value == 0.0) return "0";
  // The shortest digits: fmt's default presentation, then its mantissa and
  // exponent taken apart.
  std::string text = fmt::format("{}", value);
  std::string sign;
  if (text[0] == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  int exponent = 0;
  if (const std::size_t e = text.find_first_of("eE"); e != std::string::npos) {
    exponent = std::atoi(text.c_str() + e + 1);
    text.resize(e);
  }
  std::size_t point = text.find('.');
  if (point == std::string::npos) point = text.size();
  std::string digits = text.substr(0, point) + (point < text.size() ? text.substr(point + 1) : "");
  int first = exponent + static_cast<int>(point) - 1;  // the power of ten of digits[0]
  const std::size_t lead = digits.find_first_not_of('0');
  first -= static_cast<int>(lead);
  digits.erase(0, lead);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int power = FloorDiv(first, kPrefixStep) * kPrefixStep;
  power = std::max(kScales.front().exponent, std::min(kScales.back().exponent, power));
  const SpiceScale& scale =
      kScales[static_cast<std::size_t>((power - kScales.front().exponent) / kPrefixStep)];
  const int integer_digits = first - power + 1;
  std::string mantissa;
  if (integer_digits <= 0) {
    mantissa = "0." + std::string(static_cast<std::size_t>(-integer_digits), '0') + digits;
  } else if (static_cast<std::size_t>(integer_digits) >= digits.size()) {
    mantissa = digits + std::string(static_cast<std::size_t>(integer_digits) - digits.size(), '0');
  } else {
    mantissa = digits.substr(0, static_cast<std::size_t>(integer_digits)) + "." +
               digits.substr(static_cast<std::size_t>(integer_digits));
  }
  return sign + mantissa + scale.suffix;
}

}  // namespace zd
