// The exact 16 digits of singles, the digits of integers and digit rounding.
#include "text/decimal_digits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace zd {
namespace {

struct DigitsCase {
  float value;
  std::string digits;
  int point;
  bool minus;
};

void ExpectDigits(const DecimalDigits& d, const DigitsCase& c) {
  EXPECT_EQ(d.Digits(), c.digits);
  EXPECT_EQ(d.point, c.point);
  EXPECT_EQ(d.minus, c.minus);
}

TEST(ExactDigitsOfTest, GivesTheExactValueRoundedHalfUpToSixteenDigits) {
  const DigitsCase cases[] = {
      {1.0f, "1", 1, false},
      {50.0f, "5", 2, false},
      {-2.5f, "25", 1, true},
      {0.5f, "5", 0, false},
      {1.0078125f, "10078125", 1, false},              // exact, eight digits
      {0.1f, "1000000014901161", 0, false},            // ...1161|19... stays
      {3.183099E-09f, "3183098895576109", -8, false},  // ...6108|589... rounds up
      {1E-08f, "999999993922529", -8, false},          // ...5290|29: the trailing 0 goes
      {0.0000001f, "1000000011686097", -6, false},
      {9.9995f, "9999500274658203", 1, false},
      {0.0005f, "5000000237487257", -3, false},
      {16777216.0f, "16777216", 8, false},
      {12345678.0f, "12345678", 8, false},
      {FLT_MAX, "3402823466385289", 39, false},  // 3402823466385288|598...
      {-FLT_MAX, "3402823466385289", 39, true},
      {FLT_MIN, "1175494350822288", -37, false},       // 1175494350822287|507...
      {FLT_TRUE_MIN, "1401298464324817", -44, false},  // 1401298464324817|07...
      {0.0f, "0", 0, false},
      {-0.0f, "0", 0, false},
  };
  for (const DigitsCase& c : cases) {
    SCOPED_TRACE(c.value);
    ExpectDigits(ExactDigitsOf(c.value), c);
  }
}

TEST(DigitsOfIntegerTest, DropsTrailingZerosAndCountsThePoint) {
  const struct {
    int value;
    std::string digits;
    int point;
    bool minus;
  } cases[] = {
      {50, "5", 2, false},        {13, "13", 2, false},
      {-32768, "32768", 5, true}, {100, "1", 3, false},
      {0, "0", 0, false},         {std::numeric_limits<int>::min(), "2147483648", 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const DecimalDigits d = DigitsOfInteger(c.value);
    EXPECT_EQ(d.Digits(), c.digits);
    EXPECT_EQ(d.point, c.point);
    EXPECT_EQ(d.minus, c.minus);
  }
}

DecimalDigits Make(std::string_view digits, int point, bool minus = false) {
  DecimalDigits d;
  std::copy(digits.begin(), digits.end(), d.digits.begin());
  d.count = static_cast<int>(digits.size());
  d.point = point;
  d.minus = minus;
  return d;
}

TEST(RoundDigitsTest, RoundsHalfUpOnTheDigitStringOnly) {
  const struct {
    std::string digits;
    int point;
    bool minus;
    int n;
    std::string rounded;
    int rounded_point;
  } cases[] = {
      {"1234", 2, false, 4, "1234", 2},  // no more digits than kept
      {"1234", 2, false, 9, "1234", 2},
      {"10078125", 1, false, 7, "1007813", 1},  // a tie goes up
      {"10078124", 1, false, 7, "1007812", 1},
      {"10078125", 1, true, 7, "1007813", 1},  // and away from zero when negative
      {"9995", 1, false, 3, "1", 2},           // carry out of d1
      {"1996", 1, false, 3, "2", 1},           // carried 9s become trailing zeros
      {"1000001", 3, false, 6, "1", 3},        // kept zeros are dropped
      {"5", -3, false, 0, "1", -2},            // n = 0, d1 >= 5
      {"4999", -3, false, 0, "0", 0},          // n = 0, d1 < 5: zero
      {"5", -3, false, -1, "0", 0},            // rounding left of d1: zero
      {"0", 0, false, 0, "0", 0},
      {"1", -3, true, 0, "0", 0},  // zero keeps the minus flag
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digits + " n=" + std::to_string(c.n));
    const DecimalDigits r = RoundDigits(Make(c.digits, c.point, c.minus), c.n);
    EXPECT_EQ(r.Digits(), c.rounded);
    EXPECT_EQ(r.point, c.rounded_point);
    EXPECT_EQ(r.minus, c.minus);
  }
}

// The reference: glibc prints the exact binary value of a double when given
// enough places, and every single converts to double exactly. Its digits are
// rounded half up to 16 here, independently of the code under test.
std::string ReferenceSixteenDigits(float x, int places, int& point) {
  char text[200];
  std::snprintf(text, sizeof text, "%.*e", places, std::fabs(static_cast<double>(x)));
  const char* exponent_mark = std::strchr(text, 'e');
  std::string digits;
  for (const char* c = text; c != exponent_mark; ++c) {
    if (*c != '.') digits.push_back(*c);
  }
  point = std::atoi(exponent_mark + 1) + 1;
  if (digits.find_first_not_of('0') == std::string::npos) {
    point = 0;
    return "0";
  }
  const bool up = digits.size() > 16 && digits[16] >= '5';
  digits.resize(std::min<std::size_t>(digits.size(), 16));
  if (up) {
    int i = 15;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits = "1";
      ++point;
    } else {
      ++digits[i];
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// Checks bit patterns pattern(0) ... pattern(count - 1) on all cores and
// returns the ones whose digits differ from the reference (at most a few).
template <typename Pattern>
std::vector<std::uint32_t> Mismatches(std::uint32_t count, int places, Pattern pattern) {
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::atomic<int> failures{0};
  std::vector<std::vector<std::uint32_t>> found(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (std::uint32_t i = t; i < count && failures.load() < 5; i += threads) {
        const std::uint32_t bits = pattern(i);
        const float x = std::bit_cast<float>(bits);
        int point = 0;
        const std::string expected = ReferenceSixteenDigits(x, places, point);
        const DecimalDigits d = ExactDigitsOf(x);
        if (d.Digits() != expected || d.point != point || d.minus != (x < 0)) {
          found[t].push_back(bits);
          ++failures;
        }
      }
    });
  }
  for (std::thread& w : workers) w.join();
  std::vector<std::uint32_t> all;
  for (const auto& f : found) all.insert(all.end(), f.begin(), f.end());
  return all;
}

constexpr std::uint32_t kBinade = 1u << 23;

// The places printed must cover every digit of the exact value: [1, 2) holds
// values of at most 24 significant digits, [2^127, 2^128) integers of at most 39.
// A suite whose name ends in ExhaustiveTest runs in the ordinary build only:
// under the sanitizers this one alone would take most of the run.
TEST(ExactDigitsOfExhaustiveTest, MatchesTheExactReferenceOverWholeBinades) {
  const std::uint32_t one = std::bit_cast<std::uint32_t>(1.0f);
  EXPECT_EQ(Mismatches(kBinade, 23, [&](std::uint32_t i) { return one + i; }),
            std::vector<std::uint32_t>{});
  const std::uint32_t top = std::bit_cast<std::uint32_t>(0x1p127f);
  EXPECT_EQ(Mismatches(kBinade, 38, [&](std::uint32_t i) { return top + i; }),
            std::vector<std::uint32_t>{});
}

// The longest exact value of a single has 112 significant digits.
constexpr int kExactPlaces = 120;

TEST(ExactDigitsOfTest, MatchesTheExactReferenceAtTheBottomOfTheRange) {
  const std::uint32_t lowest_normal = std::bit_cast<std::uint32_t>(FLT_MIN);
  EXPECT_EQ(
      Mismatches(1u << 18, kExactPlaces, [&](std::uint32_t i) { return lowest_normal + i * 7; }),
      std::vector<std::uint32_t>{});
  // Subnormals, counted down from the largest one.
  EXPECT_EQ(Mismatches(1u << 18, kExactPlaces,
                       [&](std::uint32_t i) { return lowest_normal - 1 - i * 5; }),
            std::vector<std::uint32_t>{});
}

TEST(ExactDigitsOfTest, MatchesTheExactReferenceForRandomBitPatterns) {
  std::mt19937 random(20240611);
  std::vector<std::uint32_t> patterns = {
      std::bit_cast<std::uint32_t>(FLT_MIN),      std::bit_cast<std::uint32_t>(FLT_MAX),
      std::bit_cast<std::uint32_t>(FLT_TRUE_MIN), std::bit_cast<std::uint32_t>(-FLT_MIN),
      std::bit_cast<std::uint32_t>(-FLT_MAX),     std::bit_cast<std::uint32_t>(-FLT_TRUE_MIN),
      std::bit_cast<std::uint32_t>(-0.0f)};
  while (patterns.size() < 1'000'000) {
    const std::uint32_t bits = random();
    if (((bits >> 23) & 0xFF) != 0xFF) patterns.push_back(bits);  // finite only
  }
  EXPECT_EQ(Mismatches(static_cast<std::uint32_t>(patterns.size()), kExactPlaces,
                       [&](std::uint32_t i) { return patterns[i]; }),
            std::vector<std::uint32_t>{});
}

}  // namespace
}  // namespace zd
