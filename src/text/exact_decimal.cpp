// Rounding an exact decimal once, straight from its digits.
#include "text/exact_decimal.h"

#include <cstdlib>

namespace zd {

float NearestSingle(const ExactDecimal& decimal) {
  if (decimal.digits.find_first_not_of('0') == std::string::npos) {
    return decimal.negative ? -0.0f : 0.0f;
  }
  // strtof rounds the decimal text correctly to the nearest single.
  const std::string text = (decimal.negative ? "-" : "") + decimal.digits + "e" +
                           std::to_string(decimal.exponent);
  return std::strtof(text.c_str(), nullptr);
}

}  // namespace zd
