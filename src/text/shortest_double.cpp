// The digits come from fmt's Dragonbox, which finds the same shortest
// digits as the Ryu inside std::to_chars at a quarter of its cost; the
// layout below follows std::to_chars.
#include "text/shortest_double.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>

namespace zd {
namespace {

constexpr int kMaxSignificandDigits = 17;
constexpr std::uint64_t kEightDigits = 100000000;

// "00" "01" ... "99": two digits per division by a hundred.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, kMaxSignificandDigits + 1> powers{};
  std::uint64_t p = 1;
  for (std::uint64_t& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// From the bit length: 1233 / 4096 is just above log10(2), so the estimate
// is the count or one below it.
int DigitCount(std::uint64_t n) {
  constexpr int kLog10Of2Numerator = 1233;
  constexpr int kLog10Of2Shift = 12;
  const int estimate = (std::bit_width(n) * kLog10Of2Numerator) >> kLog10Of2Shift;
  return estimate + (n >= kPowersOfTen[estimate] ? 1 : 0);
}

// The `count` digits of n, right-aligned in text[0 .. count).
void WriteDigits(char* text, int count, std::uint32_t n) {
  char* at = text + count;
  while (n >= 100) {
    at -= 2;
    std::memcpy(at, &kDigitPairs[2 * (n % 100)], 2);
    n /= 100;
  }
  if (n >= 10) {
    at -= 2;
    std::memcpy(at, &kDigitPairs[2 * n], 2);
  } else {
    *--at = static_cast<char>('0' + n);
  }
}

// Up to 17 digits as a high part and a low part of eight, which are
// converted independently of each other.
void WriteSignificand(char* text, int count, std::uint64_t n) {
  if (count <= 8) {
    WriteDigits(text, count, static_cast<std::uint32_t>(n));
    return;
  }
  const auto low = static_cast<std::uint32_t>(n % kEightDigits);
  WriteDigits(text, count - 8, static_cast<std::uint32_t>(n / kEightDigits));
  // The low part keeps its leading zeros.
  char low_text[8];
  std::memset(low_text, '0', sizeof low_text);
  WriteDigits(low_text, 8, low);
  std::memcpy(text + count - 8, low_text, 8);
}

// Characters of "d.ddde+XX" for `digits` digits and a decimal exponent:
// at least two exponent digits, as printf's %e.
int ScientificLength(int digits, int exponent) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  return digits + (digits > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
}

// Characters of the fixed form of digits x 10^power.
int FixedLength(int digits, int power) {
  if (power >= 0) return digits + power;
  if (digits + power > 0) return digits + 1;  // the point among the digits
  return 2 - power;                           // "0." and zeros before them
}

// The fixed form of a whole number gives its exact digits, not the
// shortest ones followed by zeros ("99999999999999984", not
// "99999999999999980"), as std::to_chars does. Fixed is chosen only below
// about 1e22, well inside 128 bits.
char* WriteWholeNumber(char* out, double magnitude) {
  __extension__ using Wide = unsigned __int128;
  Wide n = static_cast<Wide>(magnitude);
  char reversed[kShortestDoubleMaxChars];
  int length = 0;
  do {
    reversed[length++] = static_cast<char>('0' + static_cast<int>(n % 10));
    n /= 10;
  } while (n != 0);
  while (length > 0) *out++ = reversed[--length];
  return out;
}

}  // namespace

char* WriteShortestDouble(char* out, double value) {
  if (std::signbit(value)) *out++ = '-';
  if (value == 0.0) {
    *out++ = '0';
    return out;
  }
  const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
  // The digits are moved in whole blocks of kMaxSignificandDigits, which
  // may carry bytes past the last digit; the ends are set afterwards.
  char digits[2 * kMaxSignificandDigits] = {};
  const int count = DigitCount(decimal.significand);
  WriteSignificand(digits, count, decimal.significand);
  const int power = decimal.exponent;  // value = digits x 10^power
  const int exponent = power + count - 1;
  if (FixedLength(count, power) <= ScientificLength(count, exponent)) {
    if (power >= 0) return WriteWholeNumber(out, std::fabs(value));
    const int whole = count + power;
    if (whole > 0) {
      std::memcpy(out, digits, kMaxSignificandDigits);
      out[whole] = '.';
      std::memcpy(out + whole + 1, digits + whole, kMaxSignificandDigits);
      return out + count + 1;
    }
    // At most three zeros after the point: any more and the scientific
    // form is shorter.
    std::memcpy(out, "0.000", 5);
    std::memcpy(out + 2 - whole, digits, kMaxSignificandDigits);
    return out + 2 - whole + count;
  }
  out[0] = digits[0];
  if (count > 1) {
    out[1] = '.';
    std::memcpy(out + 2, digits + 1, kMaxSignificandDigits);
    out += count + 1;
  } else {
    out += 1;
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) {
    *out++ = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  std::memcpy(out, &kDigitPairs[2 * magnitude], 2);
  return out + 2;
}

}  // namespace zd
