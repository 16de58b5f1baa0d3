// Numbers as typed on the command line: each accepted form with the single it
// must give (the compiler's correctly rounded literal, or the C library's
// strtof, of the same decimal written out), and each refused form with its
// message.
#include "text/engineering_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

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
      {"1e", kHz, "no digits in the exponent of '1e'"},
      {"1e+k", kHz, "no digits in the exponent of '1e+k'"},
      {"1.5k7", kOhm,
       "digits after the prefix of '1.5k7' follow a number that has a point or an exponent"},
      {"1e3k7", kOhm,
       "digits after the prefix of '1e3k7' follow a number that has a point or an exponent"},
      {"1.2.3", kHz, "'.3' in '1.2.3' is neither an SI prefix nor Hz"},
      {"1kHz", kOhm, "'Hz' in '1kHz' is neither an SI prefix nor ohm"},
      {"0x10", kHz, "'x10' in '0x10' is neither an SI prefix nor Hz"},
      {"0.5dBm", kDb, "'dBm' in '0.5dBm' is neither an SI prefix nor dB"},
  };
  for (const Refused& c : cases) {
    const EngineeringNumber number = ParseEngineeringNumber(c.text, c.unit);
    EXPECT_FALSE(number.valid) << c.text;
    EXPECT_EQ(number.problem, c.problem) << c.text;
  }
}

constexpr auto kPlain = QuantityUnit::kPlain;

struct Spelling {
  std::string text;
  QuantityUnit unit;
  const char* decimal;  // the value written out as a plain decimal
};

// The spellings engineers type, each against the C library's reading of the
// same value written out as a decimal.
TEST(EngineeringNumber, SpellingsGiveTheirDecimalWrittenOut) {
  const Spelling cases[] = {
      // mega as meg in any case, kilo as K too
      {"1Meg", kHz, "1e6"},
      {"1MEG", kHz, "1e6"},
      {"1meg", kHz, "1e6"},
      {"2.2mEgohm", kOhm, "2.2e6"},
      {"14meghz", kHz, "14e6"},
      {"10K", kOhm, "10000"},
      {"1KHz", kHz, "1000"},
      // blanks around the text and between its parts
      {"1 MHz", kHz, "1e6"},
      {"0.5 dB", kDb, "0.5"},
      {"4.7 k", kOhm, "4700"},
      {"4.7k ohm", kOhm, "4700"},
      {"1 k Hz", kHz, "1000"},
      {" 50", kOhm, "50"},
      {"50 ", kOhm, "50"},
      {" \t-3  m\t ", kDb, "-0.003"},
      {"1.5e3   Hz", kHz, "1500"},
      {"47 \xCE\xA9", kOhm, "47"},
      // the units in the cases engineers write them
      {"50ohm", kOhm, "50"},
      {"50ohms", kOhm, "50"},
      {"50Ohm", kOhm, "50"},
      {"50Ohms", kOhm, "50"},
      {"50OHM", kOhm, "50"},
      {"50OHMS", kOhm, "50"},
      {"50\xE2\x84\xA6", kOhm, "50"},
      {"50\xCE\xA9", kOhm, "50"},
      {"1hz", kHz, "1"},
      {"1HZ", kHz, "1"},
      {"0.5db", kDb, "0.5"},
      {"0.5Db", kDb, "0.5"},
      // codes with a mark in place of the point
      {"4R7", kOhm, "4.7"},
      {"R47", kOhm, "0.47"},
      {"47R", kOhm, "47"},
      {"-R47", kOhm, "-0.47"},
      {"4R7ohm", kOhm, "4.7"},
      {"4R7 \xCE\xA9", kOhm, "4.7"},
      {"1R0", kPlain, "1"},
      {"4k7", kOhm, "4700"},
      {"4K7", kOhm, "4700"},
      {"k47", kOhm, "470"},
      {"2M2", kOhm, "2.2e6"},
      {"2meg2", kOhm, "2.2e6"},
      {"4\xCE\xA9"
       "7",
       kOhm, "4.7"},
      {"4\xE2\x84\xA6"
       "7",
       kOhm, "4.7"},
      {"\xE2\x84\xA6"
       "47",
       kOhm, "0.47"},
      {"1n5", kPlain, "1.5e-9"},
      {"4u7", kPlain, "4.7e-6"},
      {"4\xC2\xB5"
       "7",
       kPlain, "4.7e-6"},
      {"p68", kPlain, "6.8e-13"},
      {"2u2", kOhm, "2.2e-6"},
      {"4k7 ohm", kOhm, "4700"},
      // a code's digits are rounded once, with the rest of the value:
      // 16777217 lies halfway between two singles and goes to the even one,
      // 16777217.000001 above it.
      {"16M777217", kHz, "16777217"},
      {"16M777217000001", kHz, "16777217.000001"},
      // millihertz only as m with a capital H; M is always mega
      {"14mHz", kHz, "0.014"},
      {"14mHZ", kHz, "0.014"},
      {"14m", kHz, "0.014"},
      {"14MHz", kHz, "14e6"},
      {"14MHZ", kHz, "14e6"},
      {"14Mhz", kHz, "14e6"},
      {"14 Mhz", kHz, "14e6"},
  };
  for (const Spelling& c : cases) {
    const EngineeringNumber number = ParseEngineeringNumber(c.text, c.unit);
    const float expected = std::strtof(c.decimal, nullptr);
    EXPECT_TRUE(number.valid) << c.text << ": " << number.problem;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(number.value), std::bit_cast<std::uint32_t>(expected))
        << c.text << " gives " << number.value << ", not " << c.decimal;
  }
  // The halfway case above does tell a rounding of the digits in two steps.
  EXPECT_NE(std::strtof("16777217.000001", nullptr), std::strtof("16777217", nullptr));
}

// Slips refused, each with the part at fault quoted.
TEST(EngineeringNumber, SlipsAreRefusedNamingThePartAtFault) {
  const Refused cases[] = {
      {"4.7R", kOhm,
       "'R' in '4.7R' stands for the point of a number that has a point or an exponent already"},
      {"1.5R7", kOhm,
       "'R' in '1.5R7' stands for the point of a number that has a point or an exponent already"},
      {"1e3R", kPlain,
       "'R' in '1e3R' stands for the point of a number that has a point or an exponent already"},
      {"1.5\xCE\xA9"
       "7",
       kOhm,
       "'\xCE\xA9' in '1.5\xCE\xA9"
       "7' stands for the point of a number that has a point or an exponent already"},
      {"4R7k", kOhm,
       "'k' in '4R7k' is a prefix after R, which stands for the point of a number without a "
       "prefix"},
      {"R47 M", kOhm,
       "'M' in 'R47 M' is a prefix after R, which stands for the point of a number without a "
       "prefix"},
      {"4\xE2\x84\xA6"
       "7k",
       kOhm,
       "'k' in '4\xE2\x84\xA6"
       "7k' is a prefix after \xE2\x84\xA6, which stands for the point of a number without a "
       "prefix"},
      {"4k7M", kOhm, "'M' in '4k7M' is a second prefix"},
      {"1kmHz", kHz, "'m' in '1kmHz' is a second prefix"},
      {"1k megohm", kOhm, "'meg' in '1k megohm' is a second prefix"},
      {"4 k7", kOhm, "'4 k7' has a blank inside the number 4k7"},
      {"4 R7", kOhm, "'4 R7' has a blank inside the number 4R7"},
      {"-4 \t\xCE\xA9"
       "7 ohm",
       kOhm,
       "'-4 \t\xCE\xA9"
       "7 ohm' has a blank inside the number -4\xCE\xA9"
       "7"},
      {"47 R", kOhm, "'R' in '47 R' is neither an SI prefix nor ohm"},
      {"4r7", kOhm, "'r7' in '4r7' is neither an SI prefix nor ohm"},
      {"4R7", kHz, "'R7' in '4R7' is neither an SI prefix nor Hz"},
      {"4R7", kDb, "'R7' in '4R7' is neither an SI prefix nor dB"},
      {"4\xCE\xA9"
       "7",
       kPlain,
       "'\xCE\xA9"
       "7' in '4\xCE\xA9"
       "7' is not an SI prefix"},
      {"R47", kHz, "no digits in 'R47'"},
      {"R", kOhm, "no digits in 'R'"},
      {"k", kOhm, "no digits in 'k'"},
      {"- 5", kDb, "no digits in '- 5'"},
      {" \t ", kHz, "no digits in ''"},
      {"  1.2.3 ", kHz, "'.3' in '1.2.3' is neither an SI prefix nor Hz"},
      {"4k 7", kOhm, "'7' in '4k 7' is neither an SI prefix nor ohm"},
      {"50\xCE\xA9s", kOhm, "'\xCE\xA9s' in '50\xCE\xA9s' is neither an SI prefix nor ohm"},
      {"50 ohm s", kOhm, "'ohm s' in '50 ohm s' is neither an SI prefix nor ohm"},
      {"1Mega", kHz, "'a' in '1Mega' is neither an SI prefix nor Hz"},
      {"1 kHz\n", kHz, "'Hz\n' in '1 kHz\n' is neither an SI prefix nor Hz"},
  };
  for (const Refused& c : cases) {
    const EngineeringNumber number = ParseEngineeringNumber(c.text, c.unit);
    EXPECT_FALSE(number.valid) << c.text;
    EXPECT_EQ(number.problem, c.problem) << c.text;
  }
}

// m with a lower-case hz reads as millihertz, a billion times below the
// megahertz most often meant: refused, with both spellings to choose from.
TEST(EngineeringNumber, LowerCaseMilliHertzIsAmbiguous) {
  const std::pair<std::string, std::string> cases[] = {
      {"14mhz", "'14mhz' is ambiguous: write 14MHz for megahertz or 14mHz for millihertz"},
      {"1.5 mhz", "'1.5 mhz' is ambiguous: write 1.5MHz for megahertz or 1.5mHz for millihertz"},
      {"  14mhz\t", "'14mhz' is ambiguous: write 14MHz for megahertz or 14mHz for millihertz"},
      {"1 m hz", "'1 m hz' is ambiguous: write 1MHz for megahertz or 1mHz for millihertz"},
      {"+1e1mhz", "'+1e1mhz' is ambiguous: write +1e1MHz for megahertz or +1e1mHz for millihertz"},
      {"14m5hz", "'14m5hz' is ambiguous: write 14M5Hz for megahertz or 14m5Hz for millihertz"},
      {"m5hz", "'m5hz' is ambiguous: write M5Hz for megahertz or m5Hz for millihertz"},
  };
  for (const auto& [text, problem] : cases) {
    const EngineeringNumber number = ParseEngineeringNumber(text, kHz);
    EXPECT_FALSE(number.valid) << text;
    EXPECT_EQ(number.problem, problem) << text;
  }
  // Each spelling the hint offers is taken, as the unit it names.
  EXPECT_EQ(ParseEngineeringNumber("14m5Hz", kHz).value, std::strtof("0.0145", nullptr));
  EXPECT_EQ(ParseEngineeringNumber("14M5Hz", kHz).value, std::strtof("14.5e6", nullptr));
  // Without a unit of frequency the letters are only letters.
  EXPECT_EQ(ParseEngineeringNumber("14mhz", kPlain).problem, "'hz' in '14mhz' is not an SI prefix");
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
      {"1Meg", CountReading::kWhole, 1000000},
      {"1MEG", CountReading::kWhole, 1000000},
      {"1K", CountReading::kWhole, 1000},
      {"10K", CountReading::kWhole, 10000},
      {"2k2", CountReading::kWhole, 2200},
      {" 1 k\t", CountReading::kWhole, 1000},
      {"1R0", CountReading::kWhole, 1},
      {"15R", CountReading::kWhole, 15},
      {"R5", CountReading::kNotWhole, 0},
      {"k0001", CountReading::kNotWhole, 0},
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
      {"1.5k7",
       "digits after the prefix of '1.5k7' follow a number that has a point or an exponent"},
      {"1.5R",
       "'R' in '1.5R' stands for the point of a number that has a point or an exponent already"},
      {"1 0k", "'0k' in '1 0k' is not an SI prefix"},
      {"1 k7", "'1 k7' has a blank inside the number 1k7"},
      {"1 mhz", "'hz' in '1 mhz' is not an SI prefix"},
  };
  for (const auto& [text, problem] : cases) {
    const EngineeringCount count = ParseEngineeringCount(text);
    EXPECT_EQ(count.reading, CountReading::kInvalid) << text;
    EXPECT_EQ(count.problem, problem) << text;
  }
}

}  // namespace
}  // namespace zd
