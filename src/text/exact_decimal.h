// A decimal number held exactly as its digits and a power of ten, and its
// one rounding to the nearest single: the conversion shared by the dialogue's
// number entry and the command line's engineering numbers.
#pragma once

#include <string>

namespace zd {

// The value is digits x 10^exponent, negated when negative.
struct ExactDecimal {
  bool negative = false;
  std::string digits;  // decimal digits; leading zeros allowed, empty for zero
  long long exponent = 0;
};

// The single nearest to the exact value (halves to even); an infinity of the
// value's sign beyond the single range, a signed zero for zero digits.
float NearestSingle(const ExactDecimal& decimal);

}  // namespace zd
