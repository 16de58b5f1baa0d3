// Typed numbers are converted exactly: a decimal answer is rounded once,
// straight from its digits, to the integer (halves to even) or to the single
// that the target holds; hexadecimal and octal answers are exact integers
// until that one rounding.
#include "text/number_parse.h"

#include <cmath>
#include <limits>
#include <string>

#include "text/exact_decimal.h"

namespace zd {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as typed: its significant digits and the power of ten of
// the place after the last one, so the value is digits x 10^exponent.
// The digits have no leading zeros and are empty for zero.
struct DecimalText : ExactDecimal {
  bool has_point = false;
  bool has_exponent = false;
};

constexpr long long kExponentCap = 1'000'000'000LL;

double ToSingle(const DecimalText& d, bool& overflow) {
  overflow = false;
  const float f = NearestSingle(d);
  if (std::isinf(f)) {
    overflow = true;
    return 0.0;
  }
  return f;
}

double ToInteger(const DecimalText& d, bool& overflow) {
  overflow = false;
  if (d.digits.empty()) return 0.0;
  const long long whole_digits = static_cast<long long>(d.digits.size()) + d.exponent;
  if (whole_digits > 6) {
    overflow = true;
    return 0.0;
  }
  long long whole = 0;
  for (long long i = 0; i < whole_digits; ++i) {
    whole = whole * 10 + (i < static_cast<long long>(d.digits.size()) ? d.digits[i] - '0' : 0);
  }
  // The fraction compared with one half, exactly, from its digits; a number
  // below 0.1 is below one half.
  int versus_half = -1;
  if (whole_digits >= 0 && whole_digits < static_cast<long long>(d.digits.size())) {
    const char first = d.digits[static_cast<std::size_t>(whole_digits)];
    const bool more = d.digits.find_first_not_of('0', whole_digits + 1) != std::string::npos;
    versus_half = first > '5' || (first == '5' && more) ? 1 : first == '5' ? 0 : -1;
  }
  if (versus_half > 0 || (versus_half == 0 && whole % 2 == 1)) ++whole;
  const long long value = d.negative ? -whole : whole;
  if (value < -32768 || value > 32767) {
    overflow = true;
    return 0.0;
  }
  return static_cast<double>(value);
}

class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}
  bool AtEnd() const { return i_ >= s_.size(); }
  char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
  char Take() { return s_[i_++]; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) ++i_;
  }
  void SkipLeading() {
    while (!AtEnd() && (IsBlank(Peek()) || Peek() == '\n')) ++i_;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

// Digits in base 8 or 16 after "&", "&O" or "&H"; false when there are none.
bool ScanRadixDigits(Scanner& in, int radix, unsigned __int128& value, bool& too_big) {
  bool any = false;
  for (;;) {
    char c = in.Peek();
    int digit = -1;
    if (IsDigit(c))
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0 || digit >= radix) break;
    in.Take();
    any = true;
    constexpr unsigned __int128 kMax = ~static_cast<unsigned __int128>(0);
    const auto r = static_cast<unsigned>(radix), d = static_cast<unsigned>(digit);
    if (too_big || value > (kMax - d) / r) {
      too_big = true;
    } else {
      value = value * r + d;
    }
  }
  return any;
}

// Scans sign, digits, point and exponent, ignoring blanks and tabs inside.
bool ScanDecimal(Scanner& in, DecimalText& d) {
  if (in.Peek() == '+' || in.Peek() == '-') {
    d.negative = in.Take() == '-';
    in.SkipBlanks();
  }
  bool any_digit = false;
  bool after_point = false;
  for (;;) {
    char c = in.Peek();
    if (IsDigit(c)) {
      in.Take();
      any_digit = true;
      if (!d.digits.empty() || c != '0') d.digits.push_back(c);
      if (after_point) --d.exponent;
    } else if (c == '.' && !d.has_point) {
      in.Take();
      d.has_point = after_point = true;
    } else if (IsBlank(c)) {
      in.Take();
    } else {
      break;
    }
  }
  if (!any_digit) return false;
  // Zeros typed after the point before the first significant digit count in
  // the exponent even though they are not kept as digits.
  if (d.digits.empty()) d.exponent = 0;
  char e = in.Peek();
  if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
    in.Take();
    d.has_exponent = true;
    in.SkipBlanks();
    bool negative = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
      negative = in.Take() == '-';
      in.SkipBlanks();
    }
    bool any = false;
    long long power = 0;
    while (IsDigit(in.Peek()) || (any && IsBlank(in.Peek()))) {
      char c = in.Take();
      if (!IsDigit(c)) continue;
      any = true;
      if (power < kExponentCap) power = power * 10 + (c - '0');
    }
    if (!any) return false;
    d.exponent += negative ? -power : power;
  }
  // Trailing zeros of the digits move into the exponent.
  while (!d.digits.empty() && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exponent;
  }
  return true;
}

}  // namespace

ParsedNumber ParseNumberEntry(std::string_view line, NumberTarget target) {
  Scanner in(line);
  in.SkipLeading();
  if (in.AtEnd()) return {ParseOutcome::kNumber, 0.0};

  DecimalText decimal;
  unsigned __int128 radix_value = 0;
  bool radix_too_big = false;
  bool is_radix = false;
  if (in.Peek() == '&') {
    in.Take();
    is_radix = true;
    int radix = 8;
    if (in.Peek() == 'h' || in.Peek() == 'H') {
      in.Take();
      radix = 16;
    } else if (in.Peek() == 'o' || in.Peek() == 'O') {
      in.Take();
    }
    if (!ScanRadixDigits(in, radix, radix_value, radix_too_big)) return {};
  } else if (!ScanDecimal(in, decimal)) {
    return {};
  }

  const bool whole = is_radix || (!decimal.has_point && !decimal.has_exponent);
  char mark = '\0';
  if (in.Peek() == '!' || in.Peek() == '#' || in.Peek() == '%' || in.Peek() == '&') {
    mark = in.Take();
  }
  in.SkipBlanks();
  if (!in.AtEnd()) return {};

  bool overflow = false;
  double value = 0.0;
  if (is_radix) {
    if (target == NumberTarget::kInteger) {
      overflow = radix_too_big || radix_value > 32767;
      value = overflow ? 0.0 : static_cast<double>(static_cast<long long>(radix_value));
    } else {
      float f =
          radix_too_big ? std::numeric_limits<float>::infinity() : static_cast<float>(radix_value);
      overflow = std::isinf(f);
      value = f;
    }
  } else {
    value = target == NumberTarget::kInteger ? ToInteger(decimal, overflow)
                                             : ToSingle(decimal, overflow);
  }

  if (mark == '%' || mark == '&') {
    bool fits_short = true;
    if (mark == '%') {
      bool ignored = false;
      DecimalText as_integer = decimal;
      fits_short = is_radix ? !radix_too_big && radix_value <= 32767
                            : (ToInteger(as_integer, ignored), !ignored);
    }
    if (!whole || !fits_short) return {ParseOutcome::kTypeMismatch, 0.0};
  }
  if (overflow) return {ParseOutcome::kOverflow, 0.0};
  return {ParseOutcome::kNumber, value};
}

}  // namespace zd
