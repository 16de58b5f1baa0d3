// The digits come from fmt's Dragonbox, which finds the same shortest
// digits as the Ryu inside std::to_chars in well under half its time; the
// layout below follows std::to_chars. fmt::detail::dragonbox::to_decimal is
// fmt's own entry to it, not part of its stable interface: the test against
// std::to_chars would show a change in it.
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

// Exactly `count` digits of n (leading zeros included), ending just
// before `end`, two at a time from the right.
void WriteDigits32(char* end, int count, std::uint32_t n) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (n % 100)], 2);
    n /= 100;
  }
  if (count == 1) end[-1] = static_cast<char>('0' + n);
}

// The same for up to 17 digits: the last eight and the rest are converted
// in 32 bits each, independently of each other.
void WriteDigits(char* end, int count, std::uint64_t n) {
  constexpr int kLowDigits = 8;
  constexpr std::uint64_t kLowRange = 100000000;
  if (count > kLowDigits) {
    WriteDigits32(end, kLowDigits, static_cast<std::uint32_t>(n % kLowRange));
    WriteDigits32(end - kLowDigits, count - kLowDigits, static_cast<std::uint32_t>(n / kLowRange));
    return;
  }
  WriteDigits32(end, count, static_cast<std::uint32_t>(n));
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
  const std::uint64_t significand = decimal.significand;
  const int count = DigitCount(significand);
  const int power = decimal.exponent;  // value = significand x 10^power
  const int exponent = power + count - 1;
  // The digits are written where they end up, or one place to the right
  // of it, and the first ones moved left byte by byte: small copies of what
  // was just written would wait for the writes to finish.
  if (FixedLength(count, power) <= ScientificLength(count, exponent)) {
    if (power >= 0) return WriteWholeNumber(out, std::fabs(value));
    const int whole = count + power;
    if (whole > 0) {
      WriteDigits(out + count + 1, count, significand);
      for (int i = 0; i < whole; ++i) out[i] = out[i + 1];
      out[whole] = '.';
      return out + count + 1;
    }
    // At most three zeros after the point: any more and the scientific
    // form is shorter.
    std::memcpy(out, "0.000", 5);
    WriteDigits(out + 2 - whole + count, count, significand);
    return out + 2 - whole + count;
  }
  WriteDigits(out + count + 1, count, significand);
  out[0] = out[1];
  if (count > 1) {
    out[1] = '.';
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
