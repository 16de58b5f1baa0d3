// Free-format rendering of singles and integers.
#include "text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "text/decimal_digits.h"

namespace zd {
namespace {

constexpr int kFreeDigits = 7;

void AppendDigits(std::string& out, const DecimalDigits& d, int first, int last) {
  for (int j = first; j <= last; ++j) out.push_back(d.DigitAt(j));
}

}  // namespace

std::string_view NonFiniteWord(float value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0.0f ? "-INF" : "INF";
  return {};
}

std::string FormatFreeNumber(float value) {
  if (value == 0.0f) return " 0";
  if (const std::string_view word = NonFiniteWord(value); !word.empty()) {
    return word.front() == '-' ? std::string(word) : " " + std::string(word);
  }
  const DecimalDigits d = RoundDigits(ExactDigitsOf(value), kFreeDigits);
  const int n = d.count;
  const int p = d.point;
  std::string out(1, d.minus ? '-' : ' ');
  // p - n is the decimal exponent of the last digit shown.
  if (p <= kFreeDigits && p - n >= -kFreeDigits) {
    if (p >= 1) {
      AppendDigits(out, d, 1, p);  // zeros beyond the digits up to the point
      if (n > p) {
        out.push_back('.');
        AppendDigits(out, d, p + 1, n);
      }
    } else {
      out.push_back('.');
      AppendDigits(out, d, p + 1, n);  // the -p zeros first
    }
  } else {
    out.push_back(d.digits[0]);
    if (n > 1) {
      out.push_back('.');
      AppendDigits(out, d, 2, n);
    }
    const int exponent = p - 1;
    const int magnitude = std::abs(exponent);
    out.push_back('E');
    out.push_back(exponent >= 0 ? '+' : '-');
    out.push_back(static_cast<char>('0' + magnitude / 10));
    out.push_back(static_cast<char>('0' + magnitude % 10));
  }
  return out;
}

std::string FormatFreeNumber(std::int64_t value) {
  char text[24];
  text[0] = value < 0 ? '-' : ' ';
  const std::uint64_t magnitude =
      value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char* end = std::to_chars(text + 1, text + sizeof text, magnitude).ptr;
  return std::string(text, end);
}

std::string FormatFreeNumber(int value) { return FormatFreeNumber(std::int64_t{value}); }

std::string IntegerToText(int value) { return FormatFreeNumber(value); }

}  // namespace zd
