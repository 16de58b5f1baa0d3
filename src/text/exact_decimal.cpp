// Rounding an exact decimal once, straight from its digits.
#include "text/exact_decimal.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace zd {

float NearestSingle(const ExactDecimal& decimal) {
  if (decimal.digits.find_first_not_of('0') == std::string::npos) {
    return decimal.negative ? -0.0f : 0.0f;
  }
  // strtof rounds the decimal text correctly to the nearest single.
  const std::string text =
      (decimal.negative ? "-" : "") + decimal.digits + "e" + std::to_string(decimal.exponent);
  return std::strtof(text.c_str(), nullptr);
}

std::optional<long long> WholeValue(const ExactDecimal& decimal, long long limit) {
  std::string_view digits = decimal.digits;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  digits.remove_prefix(first);
  long long exponent = decimal.exponent;
  const std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<long long>(digits.size() - 1 - last);
  digits.remove_suffix(digits.size() - 1 - last);
  if (exponent < 0) return std::nullopt;
  const long long sign = decimal.negative ? -1 : 1;
  // Up to 18 digits fit a long long; more are beyond any limit a count has.
  constexpr long long kLongestExact = 18;
  if (static_cast<long long>(digits.size()) + exponent > kLongestExact) return sign * limit;
  long long magnitude = 0;
  for (char c : digits) magnitude = magnitude * 10 + (c - '0');
  for (long long k = 0; k < exponent; ++k) magnitude *= 10;
  return sign * std::min(magnitude, limit);
}

}  // namespace zd
