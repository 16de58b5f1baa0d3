// A decimal number held exactly as its digits and a power of ten, and its
// one rounding to the nearest single: the conversion shared by the dialogue's
// number entry and the command line's engineering numbers.
#pragma once

#include <optional>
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

// The exact value when it is a whole number, judged from the digits and not
// from a rounded value (1.0000001k is not 1000); a magnitude above limit
// gives limit with the value's sign. Nothing when the value has a fraction.
std::optional<long long> WholeValue(const ExactDecimal& decimal, long long limit);

}  // namespace zd
