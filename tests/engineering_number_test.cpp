// Numbers as typed on the command line: each accepted form with the single it
// must give (the compiler's correctly rounded literal of the same decimal),
// and each refused form with its message.
#include "text/engineering_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace zd {
namespace {

constexpr auto kHz = QuantityUnit::kHertz;
constexpr auto kOhm = QuantityUnit::kOhm;
constexpr auto kDb = QuantityUnit::kDecibel;

struct Accepted {
  std::string text;
  QuantityUnit unit;
  float value;
};

TEST(EngineeringNumber, AcceptedFormsGiveTheSingleNearestTheExactDecimal) {
  const float infinity = std::numeric_limits<float>::infinity();
  const Accepted cases[] = {
      {"50", kOhm, 50.0f},
      {"1e6", kHz, 1e6f},
      {"1.5MHz", kHz, 1.5e6f},
      {"1.5meg", kHz, 1.5e6f},
      {"1.5MEGHZ", kHz, 1.5e6f},
      {"455k", kHz, 455e3f},
      {"4k7", kOhm, 4700.0f},
      {"4k7ohm", kOhm, 4700.0f},
      {"2M2", kOhm, 2.2e6f},
      {"1m5", kOhm, 1.5e-3f},
      {"600Ohm", kOhm, 600.0f},
      {"600\xCE\xA9", kOhm, 600.0f},
      {"600\xE2\x84\xA6", kOhm, 600.0f},
      // Exact scaling: 2.2 x 1e-6 in singles is 2.20000015e-06, the decimal
      // 2.2e-6 is 2.19999993e-06.
      {"2.2u", kOhm, 2.2e-6f},
      {"2.2\xC2\xB5", kOhm, 2.2e-6f},
      {"2.2\xCE\xBC", kOhm, 2.2e-6f},
      {"1.5n", kOhm, 1.5e-9f},
      {"6.8p", kOhm, 6.8e-12f},
      {"3f", kOhm, 3e-15f},
      {"0.5dB", kDb, 0.5f},
      {"0.5DB", kDb, 0.5f},
      {".1", kDb, 0.1f},
      {"3.", kDb, 3.0f},
      {"+7.1E6", kHz, 7.1e6f},
      {"7.1e+6Hz", kHz, 7.1e6f},
      {"71e-1M", kHz, 7.1e6f},
      {"0.000001T", kHz, 1e6f},
      {"1G", kHz, 1e9f},
      {"-3m", kDb, -3e-3f},
      {"1e39", kHz, infinity},
      {"1e-50", kHz, 0.0f},
      {"1e999999999999", kHz, infinity},
  };
  for (const Accepted& c : cases) {
    const EngineeringNumber number = ParseEngineeringNumber(c.text, c.unit);
    EXPECT_TRUE(number.valid) << c.text << ": " << number.problem;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(number.value), std::bit_cast<std::uint32_t>(c.value))
        << c.text << " gives " << number.value;
  }
  // The case above that would catch a product of singles does.
  EXPECT_NE(static_cast<float>(2.2f * 1e-6f), 2.2e-6f);
}

struct Refused {
  std::string text;
  QuantityUnit unit;
  std::string problem;
};

TEST(EngineeringNumber, RefusedFormsQuoteTheText) {
  const Refused cases[] = {
      {"", kHz, "no digits in ''"},
      {"k", kHz, "no digits in 'k'"},
      {"MHz", kHz, "no digits in 'MHz'"},
      {" 50", kOhm, "no digits in ' 50'"},
      {"1e", kHz, "no digits in the exponent of '1e'"},
      {"1e+k", kHz, "no digits in the exponent of '1e+k'"},
      {"1.5k7", kOhm, "digits after the prefix of '1.5k7' follow a number that has a point or an exponent"},
      {"1e3k7", kOhm, "digits after the prefix of '1e3k7' follow a number that has a point or an exponent"},
      {"1.2.3", kHz, "'.3' in '1.2.3' is neither an SI prefix nor Hz"},
      {"50 ", kOhm, "' ' in '50 ' is neither an SI prefix nor ohm"},
      {"1kHz", kOhm, "'Hz' in '1kHz' is neither an SI prefix nor ohm"},
      {"50ohms", kOhm, "'ohms' in '50ohms' is neither an SI prefix nor ohm"},
      {"1K", kHz, "'K' in '1K' is neither an SI prefix nor Hz"},
      {"1Meg", kHz, "'eg' in '1Meg' is neither an SI prefix nor Hz"},
      {"0x10", kHz, "'x10' in '0x10' is neither an SI prefix nor Hz"},
      {"0.5dBm", kDb, "'dBm' in '0.5dBm' is neither an SI prefix nor dB"},
  };
  for (const Refused& c : cases) {
    const EngineeringNumber number = ParseEngineeringNumber(c.text, c.unit);
    EXPECT_FALSE(number.valid) << c.text;
    EXPECT_EQ(number.problem, c.problem) << c.text;
  }
}

using CountReading = EngineeringCount::Reading;

struct Count {
  std::string text;
  CountReading reading;
  long long value;  // the exact value worked by hand, for a whole number
};

// A count is whole or not by its exact decimal value, never by a rounded
// single: 1.0000001k rounds to the single 1000 but is not a whole number.
TEST(EngineeringCount, WholeByTheExactDecimal) {
  const Count cases[] = {
      {"201", CountReading::kWhole, 201},
      {"+7", CountReading::kWhole, 7},
      {"1k", CountReading::kWhole, 1000},
      {"10k", CountReading::kWhole, 10000},
      {"1e3", CountReading::kWhole, 1000},
      {"1E+3", CountReading::kWhole, 1000},
      {"1k5", CountReading::kWhole, 1500},
      {"1.5k", CountReading::kWhole, 1500},
      {"0.002M", CountReading::kWhole, 2000},
      {"1.000k", CountReading::kWhole, 1000},
      {"100e-2", CountReading::kWhole, 1},
      {"0012", CountReading::kWhole, 12},
      {"0", CountReading::kWhole, 0},
      {"0.0e-5", CountReading::kWhole, 0},
      {"-5", CountReading::kWhole, -5},
      {"1meg", CountReading::kWhole, 1000000},
      {"999999999999999999", CountReading::kWhole, kEngineeringCountLimit},
      {"1e30", CountReading::kWhole, kEngineeringCountLimit},
      {"-1e999999999999", CountReading::kWhole, -kEngineeringCountLimit},
      {"2.5", CountReading::kNotWhole, 0},
      {"1.0005k", CountReading::kNotWhole, 0},
      {"1.0000001k", CountReading::kNotWhole, 0},
      {"1m", CountReading::kNotWhole, 0},
      {"1e-3", CountReading::kNotWhole, 0},
      {"5n", CountReading::kNotWhole, 0},
      {"1e-999999999999", CountReading::kNotWhole, 0},
  };
  for (const Count& c : cases) {
    const EngineeringCount count = ParseEngineeringCount(c.text);
    EXPECT_EQ(count.reading, c.reading) << c.text;
    EXPECT_EQ(count.value, c.value) << c.text;
    EXPECT_EQ(count.problem, "") << c.text;
  }
}

// A count has no unit: the letters of a unit are refused as the plain
// numbers' are.
TEST(EngineeringCount, RefusedFormsQuoteTheText) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "no digits in ''"},
      {"many", "no digits in 'many'"},
      {"5Hz", "'Hz' in '5Hz' is not an SI prefix"},
      {"1K", "'K' in '1K' is not an SI prefix"},
      {"1.5k7", "digits after the prefix of '1.5k7' follow a number that has a point or an exponent"},
  };
  for (const auto& [text, problem] : cases) {
    const EngineeringCount count = ParseEngineeringCount(text);
    EXPECT_EQ(count.reading, CountReading::kInvalid) << text;
    EXPECT_EQ(count.problem, problem) << text;
  }
}

}  // namespace
}  // namespace zd
