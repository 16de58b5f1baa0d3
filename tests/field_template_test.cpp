// The field-template formatter: template scanning, text and number fields,
// whole lines, restarts, stops and failures.
#include "text/field_template.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "platform/runtime_error.h"
#include "support/error_number_printer.h"
#include "support/string_target.h"

namespace zd {
namespace {

using enum ErrorNumber;

// Expected texts write each blank as "·", as the tables of cases read best.
std::string Dots(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "·") == 0) {
      out.push_back(' ');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string Format(std::string_view field_template, std::initializer_list<TemplateItem> items) {
  testing::StringTarget target;
  FormatTemplate(target, field_template, items, false);
  return target.text;
}

// The template as the scan divides it: 'literal' and the fields &, \w, #P,
// #P.D, each with ^X for an exponent.
std::string Divide(std::string_view field_template) {
  std::string parts;
  std::size_t position = 0;
  while (true) {
    testing::StringTarget literal;
    const std::optional<FieldSpec> field = ScanToNextField(literal, field_template, position);
    if (!literal.text.empty()) parts += "'" + literal.text + "' ";
    if (!field) break;
    switch (field->kind) {
      case FieldKind::kWholeText:
        parts += "& ";
        break;
      case FieldKind::kFixedText:
        parts += "\\" + std::to_string(field->width) + " ";
        break;
      case FieldKind::kNumber:
        parts += "#" + std::to_string(field->places_before);
        if (field->has_point) parts += "." + std::to_string(field->places_after);
        if (field->exponent_digits > 0) parts += "^" + std::to_string(field->exponent_digits);
        parts += " ";
        break;
    }
  }
  if (!parts.empty()) parts.pop_back();
  return parts;
}

TEST(ScanToNextFieldTest, DividesTheProgramsTemplatesIntoFieldsAndLiterals) {
  const struct {
    std::string_view field_template;
    std::string parts;
  } cases[] = {
      {"&", "&"},
      {"*&", "'*' &"},
      {"&##", "& #2"},
      {"&##.######^^^^&", "& #2.6^2 &"},
      {"*&##.######^^^^&", "'*' & #2.6^2 &"},
      {"&#.###&  &##.######^^^^&", "& #1.3 & '  ' & #2.6^2 &"},
      {"*#.###&##.######^^^^&", "'*' #1.3 & #2.6^2 &"},
      {" \\     \\    ##.######^^^^     ", "' ' \\7 '    ' #2.6^2 '     '"},
      {"    \\     \\ \\     \\   ##.######^^^^     ", "'    ' \\7 ' ' \\7 '   ' #2.6^2 '     '"},
      {"IGEN 0 1 AC ##.####^^^^ PULSE(0 ##.####^^^^ 0 ##.##^^^^ ##.##^^^^ ##.###^^^^) ",
       "'IGEN 0 1 AC ' #2.4^2 ' PULSE(0 ' #2.4^2 ' 0 ' #2.2^2 ' ' #2.2^2 ' ' #2.3^2 ') '"},
      {".AC DEC 50  ##.######^^^^  ##.######^^^^", "'.AC DEC 50  ' #2.6^2 '  ' #2.6^2"},
      {".TRAN  ##.######^^^^  ##.######^^^^", "'.TRAN  ' #2.6^2 '  ' #2.6^2"},
      {".PROBE   V(1)   V(##)", "'.PROBE   V(1)   V(' #2 ')'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field_template);
    EXPECT_EQ(Divide(c.field_template), c.parts);
  }
}

TEST(ScanToNextFieldTest, ReadsTheRarerFieldFormsAndLiterals) {
  const struct {
    std::string_view field_template;
    std::string parts;
  } cases[] = {
      {"##.##^^^^^", "#2.2^3"},  // a fifth caret: three exponent digits
      {"##.##^^^^^^", "#2.2^3 '^'"},
      {"##.##^^^", "#2.2 '^^^'"},  // three carets are literal
      {"###^^^^", "#3^2"},
      {"##.", "#2.0"},  // the point belongs to the field
      {"a.b", "'a.b'"},
      {"\\\\", "\\2"},
      {"a\\b\\ x", "'a\\b\\ x'"},
      {"\\ a\\  \\", "'\\ a' \\4"},  // a backslash not closed by blanks is literal
      {"x\\", "'x\\'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field_template);
    EXPECT_EQ(Divide(c.field_template), c.parts);
  }
}

TEST(FormatTemplateTest, WritesNumberFields) {
  const struct {
    std::string_view field;
    TemplateItem value;
    std::string text;
  } cases[] = {
      {"##.######^^^^", 1.0f, "·1.000000E+00"},
      {"##.######^^^^", 50.0f, "·5.000000E+01"},
      {"##.######^^^^", 1000000.0f, "·1.000000E+06"},
      {"##.######^^^^", 3.183099E-07f, "·3.183099E-07"},
      {"##.######^^^^", 0.0000001f, "·1.000000E-07"},
      {"##.######^^^^", 0.5f, "·5.000000E-01"},
      {"##.######^^^^", -2.5f, "-2.500000E+00"},
      {"##.######^^^^", 0.0f, "·0.000000E+00"},
      {"##.######^^^^", 1.0078125f, "·1.007813E+00"},
      {"##.######^^^^", 12345678.0f, "·1.234568E+07"},
      {"##.####^^^^", 0.04f, "·4.0000E-02"},
      {"##.##^^^^", 5E-08f, "·5.00E-08"},
      {"##.###^^^^", 1.5E-05f, "·1.500E-05"},
      {"#.###", 0.1f, "0.100"},
      {"#.###", 1.25f, "1.250"},
      {"#.###", 9.9994f, "9.999"},
      {"#.###", 9.9995f, "%10.000"},
      {"#.###", 10.0f, "%10.000"},
      {"#.###", 0.0005f, "0.001"},
      {"#.###", 0.0004f, "0.000"},
      {"#.###", 0.0f, "0.000"},
      {"#.###", -0.5f, "-.500"},
      {"#.###", -0.0001f, "-.000"},
      {"#.###", -1.25f, "%-1.250"},
      {"#.###", 99999.5f, "%99999.500"},
      {"#.###", 123456.0f, "%0.123E+06"},
      {"##", 5, "·5"},
      {"##", 13, "13"},
      {"##", 0, "·0"},
      {"##", -5, "-5"},
      {"##", 100, "%100"},
      // Forms beyond the program's own fields.
      {"##.##^^^^^", 1.5E-05f, "·1.50E-005"},
      {"#.###^^^^", 123456.0f, "0.123E+06"},
      {"#.###^^^^", -123456.0f, "-.123E+06"},
      {"###^^^^", 12345.0f, "·12E+03"},
      {"#.###", 12.5f, "%12.500"},
      {"#.###", -99999.5f, "%-.100E+06"},  // the minus sign makes the excess 5
      {"####", -12345.0f, "%-12345"},
      {"##.", 5, "·5."},
      {"#.###", 5, "5.000"},
      {"######.##", 0.015f, "·····0.01"},  // 0.01499999966...
      {"###", 1E-30f, "··0"},
      {"####", 1E+30f, "%·100E+28"},
      // What is no number shows as its word in the field's width, never as
      // the digits of 2^128.
      {"##.######^^^^", std::numeric_limits<float>::infinity(), "··········INF"},
      {"##.####^^^^", -std::numeric_limits<float>::infinity(), "·······-INF"},
      {"##.##^^^^", std::numeric_limits<float>::quiet_NaN(), "······NAN"},
      {"##", std::numeric_limits<float>::infinity(), "INF"},
      {"##.######^^^^", std::numeric_limits<float>::max(), "·3.402823E+38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " -> " + c.text);
    EXPECT_EQ(Format(c.field, {c.value}), Dots(c.text));
  }
}

TEST(FormatTemplateTest, FixedTextFieldCutsOrPadsToItsWidth) {
  const struct {
    std::string_view text;
    std::string shown;
  } cases[] = {
      {"C1 = ", "C1·=···"},    {"RGEN", "RGEN···"},   {"RLOAD", "RLOAD··"},
      {" 3    0", "·3····0"},  {"1    0", "1····0·"}, {"Ro    = ", "Ro····="},
      {"Rload = ", "Rload·="}, {"", "·······"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Format("\\     \\", {c.text}), Dots(c.shown));
  }
  EXPECT_EQ(Format("&", {std::string("whole text")}), "whole text");
  EXPECT_EQ(Format("<&>", {""}), "<>");
}

TEST(FormatTemplateTest, WritesWholeLines) {
  const struct {
    std::string_view field_template;
    std::vector<TemplateItem> items;
    std::string line;
  } cases[] = {
      {"&##",
       {" BUTTERWORTH LOWPASS FILTER       ORDER : ", 5},
       "·BUTTERWORTH·LOWPASS·FILTER·······ORDER·:··5"},
      {" \\     \\    ##.######^^^^     ",
       {"C1 = ", 3.183099E-09f, "L1 = ", 7.957747E-06f},
       "·C1·=········3.183099E-09······L1·=········7.957747E-06·····"},
      {"IGEN 0 1 AC ##.####^^^^ PULSE(0 ##.####^^^^ 0 ##.##^^^^ ##.##^^^^ ##.###^^^^) ",
       {0.04f, 0.04f, 5E-08f, 5E-08f, 1E-05f},
       "IGEN·0·1·AC··4.0000E-02·PULSE(0··4.0000E-02·0··5.00E-08··5.00E-08··1.000E-05)·"},
      {".PROBE   V(1)   V(##)", {2}, ".PROBE···V(1)···V(·2)"},
      {"&#.###&  &##.######^^^^&",
       {" Passband Ripple = ", 0.1f, " dB", " Cutoff Frequency: ", 1000000.0f, " Hz"},
       "·Passband·Ripple·=·0.100·dB···Cutoff·Frequency:··1.000000E+06·Hz"},
      {"&#.###&  &##.######^^^^&",
       {" Passband Ripple = ", 12.5f, " dB", " Cutoff Frequency: ", 1000000.0f, " Hz"},
       "·Passband·Ripple·=·%12.500·dB···Cutoff·Frequency:··1.000000E+06·Hz"},
      {"&##.######^^^^&",
       {" 3 dB Cutoff Frequency: ", 1000000.0f},
       "·3·dB·Cutoff·Frequency:··1.000000E+06"},
      {"*#.###&##.######^^^^&",
       {0.1f, " dB Cutoff : ", 1000000.0f, " Hz"},
       "*0.100·dB·Cutoff·:··1.000000E+06·Hz"},
  };
  const std::size_t lengths[] = {44, 60, 78, 21, 64, 66, 37, 35};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].field_template);
    testing::StringTarget file;
    FormatTemplate(file, cases[i].field_template, cases[i].items);
    const std::string line = Dots(cases[i].line);
    EXPECT_EQ(line.size(), lengths[i]);
    EXPECT_EQ(file.text, line + "\r\n");
  }
}

TEST(FormatTemplateTest, StopsInFrontOfTheFirstUnfilledField) {
  EXPECT_EQ(Format("a&b&c", {"1"}), "a1b");
  // A restart writes the leading literal again before stopping.
  EXPECT_EQ(Format("[&]&", {"1", "2", "3"}), "[1]2[3]");
  EXPECT_EQ(Format(".PROBE   V(1)   V(##)", {2, 3}), ".PROBE   V(1)   V( 2).PROBE   V(1)   V( 3)");
}

TEST(FormatTemplateTest, EndsTheLineOnlyWhenAsked) {
  testing::StringTarget file;
  FormatTemplate(file, "&", {"a"}, false);
  FormatTemplate(file, "&", {"b"});
  EXPECT_EQ(file.text, "ab\r\n");
}

TEST(FormatTemplateTest, FailsWithTheNumberedErrors) {
  const struct {
    std::string_view field_template;
    std::vector<TemplateItem> items;
    ErrorNumber number;
    std::string written;
  } cases[] = {
      {"", {"x"}, kIllegalFunctionCall, ""},
      {"no field.", {1}, kIllegalFunctionCall, "no field."},
      {"#########################", {1}, kIllegalFunctionCall, ""},     // 25 places
      {"#####################.###", {1.0f}, kIllegalFunctionCall, ""},  // 21 + 1 + 3
      {"ab #########################", {1}, kIllegalFunctionCall, "ab "},
      {"##", {"text"}, kTypeMismatch, ""},
      {"<&>", {2.5f}, kTypeMismatch, "<"},
      {"\\  \\", {7}, kTypeMismatch, ""},
      {"&##", {"ok", "no"}, kTypeMismatch, "ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field_template);
    testing::StringTarget target;
    try {
      FormatTemplate(target, c.field_template, c.items);
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.Number(), c.number);
    }
    EXPECT_EQ(target.text, c.written);
  }
  EXPECT_EQ(Format("####################.###", {1.0f}), "                   1.000");
  EXPECT_EQ(Format("########################^^^^^", {1.0f}), " 1" + std::string(22, '0') + "E-022");
}

}  // namespace
}  // namespace zd
