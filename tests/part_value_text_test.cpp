// Part values as text: the labels people read (three digits, SI prefix,
// unit, in Unicode or ASCII), and the simulator's values, which must read
// back as the very double: checked against strtod of the text with the
// suffix turned into its power of ten.
#include "views/part_value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace zd {
namespace {

TEST(PartValueText, LabelsInBothCharacterSets) {
  struct Case {
    PartSymbol symbol;
    double value;
    const char* unicode;
    const char* ascii;
  };
  const Case cases[] = {
      {PartSymbol::kCapacitor, 270e-12, "270 pF", "270 pF"},
      {PartSymbol::kInductor, 1.5e-6, "1.5 µH", "1.5 uH"},
      {PartSymbol::kResistor, 4700.0, "4.7 kΩ", "4.7 kohm"},
      {PartSymbol::kResistor, 50.0, "50 Ω", "50 ohm"},
      {PartSymbol::kInductor, 1.5915494e-5, "15.9 µH", "15.9 uH"},
      {PartSymbol::kCapacitor, 9.9999e-10, "1 nF", "1 nF"},  // rounds up into the next prefix
      {PartSymbol::kCurrentSource, 0.04, "40 mA", "40 mA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PartValueLabel(c.symbol, c.value, SchematicCharset::kUnicode), c.unicode);
    EXPECT_EQ(PartValueLabel(c.symbol, c.value, SchematicCharset::kAscii), c.ascii);
  }
}

TEST(PartValueText, SpiceValuesWithTheirSuffix) {
  const std::pair<double, const char*> cases[] = {
      {1.5e-6, "1.5u"}, {2.2e6, "2.2Meg"},  {50.0, "50"}, {4700.0, "4.7k"},
      {1e-16, "0.1f"},  {270e-12, "270p"},  {1e-3, "1m"}, {123.0e12, "123T"},
      {1e15, "1000T"},  {-4.7e-9, "-4.7n"}, {0.0, "0"},   {0.04, "40m"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(SpiceValueText(value), text) << value;
}

double ReadSpice(const std::string& text) {
  static const std::map<std::string, int> kPower = {{"f", -15}, {"p", -12}, {"n", -9}, {"u", -6},
                                                    {"m", -3},  {"", 0},    {"k", 3},  {"Meg", 6},
                                                    {"G", 9},   {"T", 12}};
  const std::size_t end = text.find_first_not_of("-0123456789.");
  const std::string suffix = end == std::string::npos ? "" : text.substr(end);
  EXPECT_TRUE(kPower.contains(suffix)) << text;
  return std::strtod((text.substr(0, end) + "e" + std::to_string(kPower.at(suffix))).c_str(),
                     nullptr);
}

// Every digit: the text reads back as the double, across the prefixes (an
// exponent would not read as a suffix of the table).
TEST(PartValueText, SpiceValuesReadBackExactly) {
  double value = 1.2345678901234567e-17;
  for (int i = 0; i < 400; ++i) {
    value *= 1.1937766417144364;  // steps that land on every position of the point
    const std::string text = SpiceValueText(value);
    EXPECT_EQ(ReadSpice(text), value) << text;
  }
}

}  // namespace
}  // namespace zd
