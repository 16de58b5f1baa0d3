// The parse and conversion of typed numeric answers.
#include "text/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zd {
namespace {

constexpr auto kInt = NumberTarget::kInteger;
constexpr auto kSingle = NumberTarget::kSingle;
constexpr auto kNumber = ParseOutcome::kNumber;
constexpr auto kRedo = ParseOutcome::kRedo;
constexpr auto kOverflow = ParseOutcome::kOverflow;
constexpr auto kMismatch = ParseOutcome::kTypeMismatch;

struct Case {
  std::string line;
  NumberTarget target;
  ParseOutcome outcome;
  double value;
};

TEST(NumberParse, AnswersAndTheirValues) {
  const float tenth = 0.1f;
  const Case cases[] = {
      // Empty and blank answers are 0.
      {"", kInt, kNumber, 0},
      {" \t\n ", kSingle, kNumber, 0},
      // Integers, halves to even.
      {"13", kInt, kNumber, 13},
      {"3.6", kInt, kNumber, 4},
      {"2.5", kInt, kNumber, 2},
      {"3.5", kInt, kNumber, 4},
      {"-2.5", kInt, kNumber, -2},
      {"0.5", kInt, kNumber, 0},
      {"0.51", kInt, kNumber, 1},
      {"2.5000000000000000000001", kInt, kNumber, 3},
      {".049E1", kInt, kNumber, 0},
      {"1.3E1", kInt, kNumber, 13},
      {"130D-1", kInt, kNumber, 13},
      {"32767", kInt, kNumber, 32767},
      {"-32768", kInt, kNumber, -32768},
      {"-32768.5", kInt, kNumber, -32768},
      {"32767.5", kInt, kOverflow, 0},
      {"40000", kInt, kOverflow, 0},
      {"1E300", kInt, kOverflow, 0},
      {"1E-300", kInt, kNumber, 0},
      // Leading blanks, tabs and line feeds; blanks inside; sign.
      {"\n\t 7", kInt, kNumber, 7},
      {"1 2", kInt, kNumber, 12},
      {"- 1 . 5 e 1", kSingle, kNumber, -15},
      {"+4", kInt, kNumber, 4},
      {"4   ", kInt, kNumber, 4},
      // Singles: rounded once, to the nearest single.
      {"0.1", kSingle, kNumber, tenth},
      {"1e-1", kSingle, kNumber, tenth},
      {"1E-1", kSingle, kNumber, tenth},
      {".1", kSingle, kNumber, tenth},
      {"100e-3", kSingle, kNumber, tenth},
      {"1e6", kSingle, kNumber, 1e6},
      {"1D6", kSingle, kNumber, 1e6},
      {"0.000000000000000000000000000000000000000000001", kSingle, kNumber,
       std::numeric_limits<float>::denorm_min()},
      {"1e-60", kSingle, kNumber, 0},
      {"3.4028235e38", kSingle, kNumber, std::numeric_limits<float>::max()},
      {"1E39", kSingle, kOverflow, 0},
      {"-1E39", kSingle, kOverflow, 0},
      {"1e999999999999999999999", kSingle, kOverflow, 0},
      // Hexadecimal and octal.
      {"&H1F", kInt, kNumber, 31},
      {"&hff", kSingle, kNumber, 255},
      {"&17", kInt, kNumber, 15},
      {"&O17", kInt, kNumber, 15},
      {"&o777", kInt, kNumber, 511},
      {"&H8000", kInt, kOverflow, 0},
      {"&H" + std::string(40, 'F'), kSingle, kOverflow, 0},
      {"&H" + std::string(33, 'F'), kSingle, kOverflow, 0},
      {"&HFFFFFF", kSingle, kNumber, 16777215},
      {"&18", kInt, kRedo, 0},
      {"&H", kInt, kRedo, 0},
      {"&HG", kInt, kRedo, 0},
      {"& H1", kInt, kRedo, 0},
      // Type marks.
      {"5!", kInt, kNumber, 5},
      {"5.5#", kSingle, kNumber, 5.5},
      {"12%", kInt, kNumber, 12},
      {"-32768%", kInt, kNumber, -32768},
      {"40000%", kSingle, kMismatch, 0},
      {"1.5%", kSingle, kMismatch, 0},
      {"1E2%", kInt, kMismatch, 0},
      {"70000&", kSingle, kNumber, 70000},
      {"70000&", kInt, kOverflow, 0},
      {"1.5&", kSingle, kMismatch, 0},
      {"&HFF%", kInt, kNumber, 255},
      {"5!!", kInt, kRedo, 0},
      {"5! ", kInt, kNumber, 5},
      // Not numbers.
      {"3x", kInt, kRedo, 0},
      {"3,4", kInt, kRedo, 0},
      {"x", kSingle, kRedo, 0},
      {"-", kSingle, kRedo, 0},
      {".", kSingle, kRedo, 0},
      {"1.2.3", kSingle, kRedo, 0},
      {"1e", kSingle, kRedo, 0},
      {"1e+", kSingle, kRedo, 0},
      {"5\n", kInt, kRedo, 0},
      {"--5", kInt, kRedo, 0},
      {"inf", kSingle, kRedo, 0},
      {"nan", kSingle, kRedo, 0},
      {"0x10", kInt, kRedo, 0},
      {std::string("1\0", 2), kInt, kRedo, 0},
  };
  for (const Case& c : cases) {
    ParsedNumber p = ParseNumberEntry(c.line, c.target);
    EXPECT_EQ(p.outcome, c.outcome) << "'" << c.line << "'";
    if (c.outcome == kNumber) {
      EXPECT_EQ(p.value, c.value) << "'" << c.line << "'";
    }
  }
}

TEST(NumberParse, NegativeZeroStaysNotPositive) {
  ParsedNumber p = ParseNumberEntry("-0", kSingle);
  EXPECT_EQ(p.outcome, kNumber);
  EXPECT_FALSE(p.value > 0.0);
}

TEST(NumberParse, LongAndArbitraryLinesNeverCrashOrPassAsNumbers) {
  EXPECT_EQ(ParseNumberEntry(std::string(100000, '9'), kSingle).outcome, kOverflow);
  EXPECT_EQ(ParseNumberEntry("0." + std::string(100000, '0') + "1", kSingle).value, 0.0);
  EXPECT_EQ(ParseNumberEntry(std::string(5000, ' ') + "3" + std::string(5000, ' '), kInt).value, 3);
  // Every single byte after a valid number either is allowed or refuses it.
  for (int b = 0; b < 256; ++b) {
    std::string line = "5";
    line.push_back(static_cast<char>(b));
    ParsedNumber p = ParseNumberEntry(line, kInt);
    const bool allowed = b == ' ' || b == '\t' || b == '!' || b == '#' || b == '%' || b == '&' ||
                         (b >= '0' && b <= '9') || b == '.' || b == 'e' || b == 'E' || b == 'd' ||
                         b == 'D';
    if (!allowed) {
      EXPECT_EQ(p.outcome, kRedo) << b;
    }
  }
}

}  // namespace
}  // namespace zd
