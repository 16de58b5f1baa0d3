// The free format of singles and integers.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "text/decimal_digits.h"

namespace zd {
namespace {

TEST(FormatFreeNumberTest, WritesSinglesInPlainOrExponentNotation) {
  const struct {
    float value;
    std::string text;
  } cases[] = {
      {1.0f, " 1"},
      {1.414214f, " 1.414214"},
      {0.7653669f, " .7653669"},
      {2.3E-07f, " 2.3E-07"},
      {50.0f, " 50"},
      {1000000.0f, " 1000000"},
      {9999999.0f, " 9999999"},
      {10000000.0f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {10000005.0f, " 1.000001E+07"},
      {1234567.5f, " 1234568"},
      {0.1f, " .1"},
      {0.0000001f, " .0000001"},
      {0.00000015f, " 1.5E-07"},
      {0.0123456f, " .0123456"},
      {0.01234567f, " 1.234567E-02"},
      {1E-08f, " 1E-08"},
      {1.0078125f, " 1.007813"},
      {-2.5f, "-2.5"},
      {-0.5f, "-.5"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {3.4028235E+38f, " 3.402823E+38"},
      {1.4E-45f, " 1.401298E-45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatFreeNumber(c.value), c.text);
  }
}

// An infinity would otherwise read as the digits of 2^128 (3.402824E+38).
TEST(FormatFreeNumberTest, WritesWhatIsNoNumberAsAWord) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  EXPECT_EQ(FormatFreeNumber(kInfinity), " INF");
  EXPECT_EQ(FormatFreeNumber(-kInfinity), "-INF");
  EXPECT_EQ(FormatFreeNumber(std::numeric_limits<float>::quiet_NaN()), " NAN");
  EXPECT_EQ(FormatFreeNumber(-std::numeric_limits<float>::quiet_NaN()), " NAN");
  EXPECT_EQ(NonFiniteWord(std::numeric_limits<float>::max()), "");
}

TEST(FormatFreeNumberTest, WritesIntegersWithASignPosition) {
  EXPECT_EQ(FormatFreeNumber(13), " 13");
  EXPECT_EQ(FormatFreeNumber(-32768), "-32768");
  EXPECT_EQ(FormatFreeNumber(0), " 0");
  EXPECT_EQ(FormatFreeNumber(std::int64_t{123456789012}), " 123456789012");
  EXPECT_EQ(FormatFreeNumber(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(IntegerToText(7), " 7");
  EXPECT_EQ(IntegerToText(-15), "-15");
}

struct RoundTrip {
  int plain = 0;
  int exponent = 0;
  std::vector<std::string> failures;  // the first few only
};

// Reads back the free format of the singles with bit patterns first .. last-1.
RoundTrip ReadBack(std::uint32_t first, std::uint32_t last) {
  RoundTrip result;
  for (std::uint32_t bits = first; bits < last && result.failures.size() < 5; ++bits) {
    const float x = std::bit_cast<float>(bits);
    const std::string shown = FormatFreeNumber(x);
    const DecimalDigits d = RoundDigits(ExactDigitsOf(x), 7);
    char expected[32] = "0.";
    char* end = std::copy(d.Digits().begin(), d.Digits().end(), expected + 2);
    *end++ = 'e';
    *std::to_chars(end, expected + sizeof expected - 1, d.point).ptr = '\0';
    (shown.find('E') == std::string::npos ? result.plain : result.exponent) += 1;
    if (shown[0] != ' ' || std::strtof(shown.c_str(), nullptr) != std::strtof(expected, nullptr)) {
      result.failures.push_back(shown + " for " + expected);
    }
  }
  return result;
}

// Every single of [1/16, 1/8), which holds both notations on either side of
// 0.1, reads back as the value of its seven rounded digits.
TEST(FormatFreeNumberTest, EverySingleOfABinadeReadsBackAsItsSevenDigitValue) {
  const std::uint32_t first = std::bit_cast<std::uint32_t>(0.0625f);
  const std::uint32_t last = std::bit_cast<std::uint32_t>(0.125f);
  const std::uint32_t parts = std::max(1u, std::thread::hardware_concurrency());
  const std::uint32_t step = (last - first + parts - 1) / parts;
  std::vector<std::future<RoundTrip>> running;
  for (std::uint32_t from = first; from < last; from += step) {
    running.push_back(std::async(std::launch::async, ReadBack, from, std::min(last, from + step)));
  }
  RoundTrip total;
  for (auto& part : running) {
    const RoundTrip r = part.get();
    total.plain += r.plain;
    total.exponent += r.exponent;
    total.failures.insert(total.failures.end(), r.failures.begin(), r.failures.end());
  }
  EXPECT_EQ(total.failures, std::vector<std::string>{});
  EXPECT_EQ(total.plain + total.exponent, static_cast<int>(last - first));
  EXPECT_GT(total.plain, 0);
  EXPECT_GT(total.exponent, 0);
}

}  // namespace
}  // namespace zd
