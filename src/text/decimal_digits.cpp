// Exact decimal digits of singles and integers, and digit-string rounding.
//
// A finite single is m x 2^e with m < 2^24. For e >= 0 it is the integer
// m x 2^e (below 2^128); for e < 0 it is the integer m x 5^-e with the point
// moved -e places left (-e is at most 149, so the integer stays below 2^370).
// That integer is built exactly in 32-bit limbs and cut into base-10^9 chunks;
// only its first 17 digits are needed, since the tail behind d16 is at least
// half a unit exactly when d17 is 5 or more.
#include "text/decimal_digits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>

namespace zd {
namespace {

constexpr std::uint32_t kChunkBase = 1'000'000'000;  // 9 decimal digits
constexpr int kChunkDigits = 9;
constexpr int kMaxPow5Step = 13;  // 5^13 is the largest power of 5 below 2^32
constexpr std::array<std::uint32_t, kMaxPow5Step + 1> kPowersOf5 = {
    1u,     5u,      25u,      125u,     625u,      3125u,      15625u,
    78125u, 390625u, 1953125u, 9765625u, 48828125u, 244140625u, 1220703125u};

// A natural number of up to 384 bits, least significant limb first.
struct WideNatural {
  std::array<std::uint32_t, 12> limb{};
  int size = 0;

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      std::uint64_t product = std::uint64_t{limb[i]} * factor + carry;
      limb[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limb[size++] = static_cast<std::uint32_t>(carry);
  }

  // Divides in place by 10^9 and returns the remainder.
  std::uint32_t DivideByChunkBase() {
    std::uint64_t remainder = 0;
    for (int i = size - 1; i >= 0; --i) {
      std::uint64_t current = (remainder << 32) | limb[i];
      limb[i] = static_cast<std::uint32_t>(current / kChunkBase);
      remainder = current % kChunkBase;
    }
    while (size > 0 && limb[size - 1] == 0) --size;
    return static_cast<std::uint32_t>(remainder);
  }
};

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes a chunk as exactly nine digits, leading zeros included.
void PutChunk(std::uint32_t chunk, char* out) {
  out[8] = static_cast<char>('0' + chunk % 10);
  chunk /= 10;
  for (int i = 6; i >= 0; i -= 2) {
    const std::uint32_t pair = chunk % 100;
    chunk /= 100;
    out[i] = kDigitPairs[2 * pair];
    out[i + 1] = kDigitPairs[2 * pair + 1];
  }
}

int DigitCount(std::uint32_t value) {
  int n = 1;
  for (std::uint32_t limit = 10; n < kChunkDigits && value >= limit; limit *= 10) ++n;
  return n;
}

void DropTrailingZeros(DecimalDigits& d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// Adds one unit to the last of the `count` digits, carrying left; a carry out
// of d1 makes the value 1 x 10^(point+1).
void IncrementLastDigit(DecimalDigits& d) {
  int i = d.count - 1;
  while (i >= 0 && d.digits[i] == '9') --i;
  if (i < 0) {
    d.digits[0] = '1';
    d.count = 1;
    ++d.point;
  } else {
    ++d.digits[i];
    d.count = i + 1;
  }
}

DecimalDigits Zero(bool minus) {
  DecimalDigits zero;
  zero.minus = minus;
  return zero;
}

}  // namespace

DecimalDigits ExactDigitsOf(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t biased = (bits >> 23) & 0xFF;
  std::uint32_t m = bits & 0x7FFFFF;
  if (biased == 0 && m == 0) return Zero(false);
  int e = -149;
  if (biased != 0) {
    m |= 0x800000;
    e = static_cast<int>(biased) - 150;
  }
  // An odd m keeps the integer, and so the work, as small as it can be.
  const int shift = std::countr_zero(m);
  m >>= shift;
  e += shift;

  WideNatural n;
  int point_shift = 0;  // decimal places the point stands left of the integer's end
  if (e >= 0) {
    const std::uint64_t low = std::uint64_t{m} << (e % 32);
    n.size = e / 32;
    n.limb[n.size++] = static_cast<std::uint32_t>(low);
    if ((low >> 32) != 0) n.limb[n.size++] = static_cast<std::uint32_t>(low >> 32);
  } else {
    n.limb[0] = m;
    n.size = 1;
    point_shift = -e;
    for (int k = point_shift; k > 0; k -= kMaxPow5Step) {
      n.MultiplyBy(kPowersOf5[k < kMaxPow5Step ? k : kMaxPow5Step]);
    }
  }

  std::array<std::uint32_t, 14> chunks;  // least significant first
  int chunk_count = 0;
  while (n.size > 0) chunks[chunk_count++] = n.DivideByChunkBase();

  // The top three chunks, zeros standing in for missing ones, hold the
  // first 17 digits of the integer, which start at `first`.
  constexpr int kKept = DecimalDigits::kMaxDigits + 1;
  char top[3 * kChunkDigits];
  for (int i = 0; i < 3; ++i) {
    const int c = chunk_count - 1 - i;
    PutChunk(c >= 0 ? chunks[c] : 0, top + i * kChunkDigits);
  }
  const int top_digits = DigitCount(chunks[chunk_count - 1]);
  const char* first = top + (kChunkDigits - top_digits);

  DecimalDigits d;
  d.minus = (bits >> 31) != 0;
  d.point = top_digits + kChunkDigits * (chunk_count - 1) - point_shift;
  d.count = DecimalDigits::kMaxDigits;
  std::copy(first, first + d.count, d.digits.begin());
  if (first[kKept - 1] >= '5') IncrementLastDigit(d);
  DropTrailingZeros(d);
  return d;
}

DecimalDigits DigitsOfInteger(int value) {
  if (value == 0) return Zero(false);
  char text[12];
  const unsigned magnitude =
      value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  const char* end = std::to_chars(text, text + sizeof text, magnitude).ptr;
  DecimalDigits d;
  d.minus = value < 0;
  d.count = d.point = static_cast<int>(end - text);
  for (int i = 0; i < d.count; ++i) d.digits[i] = text[i];
  DropTrailingZeros(d);
  return d;
}

DecimalDigits RoundDigits(const DecimalDigits& value, int n) {
  if (n >= value.count) return value;
  if (n < 0) return Zero(value.minus);
  DecimalDigits r = value;
  r.count = n;
  if (value.digits[n] >= '5') {
    IncrementLastDigit(r);
  } else if (n == 0) {
    return Zero(value.minus);
  }
  DropTrailingZeros(r);
  return r;
}

}  // namespace zd
