// The decimal form of a number's magnitude: the exact 16 significant digits of
// a single, the digits of an integer, and rounding to fewer digits. Every
// number the program shows passes through this form, so screen and file
// output agree digit for digit.
#pragma once

#include <array>
#include <string_view>

namespace zd {

// The magnitude is 0.d1 d2 ... dm x 10^point. The digits are ASCII, d1 is not
// 0 and there are no trailing zeros, except that zero is the single digit 0
// with point 0. The default value is zero.
struct DecimalDigits {
  static constexpr int kMaxDigits = 16;

  std::array<char, kMaxDigits> digits{'0'};
  int count = 1;
  int point = 0;
  bool minus = false;

  std::string_view Digits() const { return {digits.data(), static_cast<std::size_t>(count)}; }
  // Digit j counted from 1 at d1; '0' outside the digit string, so the
  // zeros in front of and behind the digits need no special case.
  char DigitAt(int j) const { return j >= 1 && j <= count ? digits[j - 1] : '0'; }
  bool IsZero() const { return digits[0] == '0'; }
};

// The exact value of a finite single rounded half up to 16 significant
// digits; zero of either sign gives zero without the minus flag.
DecimalDigits ExactDigitsOf(float x);

// The decimal digits of an integer, trailing zeros removed, point = the
// number of its digits.
DecimalDigits DigitsOfInteger(int value);

// Rounds half up (away from zero) to n significant digits, working on the
// digit string only; a string of n digits or fewer stays as it is. A
// rounding place left of d1 (n < 0) gives zero. A zero result keeps the
// minus flag, so a field can show a negative value that rounds to zero.
DecimalDigits RoundDigits(const DecimalDigits& value, int n);

}  // namespace zd
