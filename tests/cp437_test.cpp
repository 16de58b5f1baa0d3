// The code page 437 table: every byte a glyph the terminal can show, and the
// way back for typed characters.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace zd {
namespace {

TEST(Cp437, EveryByteButZeroComesBackFromItsGlyph) {
  for (int byte = 1; byte < 256; ++byte) {
    EXPECT_EQ(Cp437FromUnicode(UnicodeFromCp437(static_cast<std::uint8_t>(byte))), byte)
        << "byte " << byte;
  }
}

TEST(Cp437, GlyphsAreDistinctPrintableCharacters) {
  std::set<char32_t> seen;
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t glyph = UnicodeFromCp437(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << byte << " repeats a glyph";
    // No C0 or C1 control and no DEL may reach the terminal raw.
    if (byte != ' ') {
      EXPECT_GT(glyph, U' ') << "byte " << byte;
    }
    EXPECT_NE(glyph, U'\u007F') << "byte " << byte;
    EXPECT_FALSE(glyph >= 0x80 && glyph < 0xA0) << "byte " << byte;
  }
}

TEST(Cp437, BlankBytesShowAsBlanks) {
  EXPECT_EQ(UnicodeFromCp437(0), U' ');
  EXPECT_EQ(UnicodeFromCp437(0xFF), U'\u00A0');
  EXPECT_EQ(Cp437FromUnicode(U' '), 0x20);
}

struct GlyphCase {
  std::uint8_t byte;
  char32_t glyph;
};

class Cp437Glyph : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(Cp437Glyph, MapsBothWays) {
  EXPECT_EQ(UnicodeFromCp437(GetParam().byte), GetParam().glyph);
  EXPECT_EQ(Cp437FromUnicode(GetParam().glyph), GetParam().byte);
}

// The frame of the title box, the single-line and mixed box pieces, and the
// letters of the program's own texts.
INSTANTIATE_TEST_SUITE_P(
    BoxDrawing, Cp437Glyph,
    ::testing::Values(GlyphCase{0xC9, U'╔'}, GlyphCase{0xCD, U'═'}, GlyphCase{0xBB, U'╗'},
                      GlyphCase{0xBA, U'║'}, GlyphCase{0xCC, U'╠'}, GlyphCase{0xB9, U'╣'},
                      GlyphCase{0xC8, U'╚'}, GlyphCase{0xBC, U'╝'}, GlyphCase{0xDA, U'┌'},
                      GlyphCase{0xC4, U'─'}, GlyphCase{0xB3, U'│'}, GlyphCase{0xC5, U'┼'},
                      GlyphCase{0xD9, U'┘'}, GlyphCase{0xD5, U'╒'}, GlyphCase{0xB7, U'╖'},
                      GlyphCase{0xDB, U'█'}, GlyphCase{0xB0, U'░'}));
INSTANTIATE_TEST_SUITE_P(Letters, Cp437Glyph,
                         ::testing::Values(GlyphCase{0xEA, U'Ω'}, GlyphCase{0xFD, U'²'},
                                           GlyphCase{0xFC, U'ⁿ'}, GlyphCase{0xEE, U'ε'},
                                           GlyphCase{0xE6, U'µ'}, GlyphCase{0xE1, U'ß'},
                                           GlyphCase{0x81, U'ü'}, GlyphCase{0x9E, U'₧'},
                                           GlyphCase{0xF8, U'°'}, GlyphCase{0xF1, U'±'},
                                           GlyphCase{0xE3, U'π'}));
INSTANTIATE_TEST_SUITE_P(ControlGlyphs, Cp437Glyph,
                         ::testing::Values(GlyphCase{0x01, U'☺'}, GlyphCase{0x02, U'☻'},
                                           GlyphCase{0x07, U'•'}, GlyphCase{0x08, U'◘'},
                                           GlyphCase{0x09, U'○'}, GlyphCase{0x0A, U'◙'},
                                           GlyphCase{0x0D, U'♪'}, GlyphCase{0x10, U'►'},
                                           GlyphCase{0x1B, U'←'}, GlyphCase{0x1A, U'→'},
                                           GlyphCase{0x1F, U'▼'}, GlyphCase{0x7F, U'⌂'}));

TEST(Cp437, AsciiIsItselfAndCodePointsWithoutAGlyphHaveNoByte) {
  EXPECT_EQ(Cp437FromUnicode(U'A'), 'A');
  EXPECT_EQ(Cp437FromUnicode(U'~'), '~');
  EXPECT_EQ(Cp437FromUnicode(U'\t'), '\t');
  EXPECT_EQ(Cp437FromUnicode(U'€'), -1);
  EXPECT_EQ(Cp437FromUnicode(U'\u0085'), -1);
  EXPECT_EQ(Cp437FromUnicode(U'漢'), -1);
  EXPECT_EQ(Cp437FromUnicode(U'\U0001F600'), -1);
}

TEST(Cp437, LookAlikeCodePointsTypeTheGlyphTheyResemble) {
  EXPECT_EQ(Cp437FromUnicode(U'\u2126'), 0xEA);  // OHM SIGN
  EXPECT_EQ(Cp437FromUnicode(U'\u03B2'), 0xE1);  // beta
  EXPECT_EQ(Cp437FromUnicode(U'\u03BC'), 0xE6);  // mu
  EXPECT_EQ(Cp437FromUnicode(U'\u2208'), 0xEE);  // element of
}

// File names: UTF-8 on disk, code page 437 on the console. The expected
// bytes are the UTF-8 encodings (RFC 3629) and the code page's published table.
TEST(Cp437Names, SystemNamesAsTheConsoleShowsThem) {
  const struct {
    std::string system, shown;
  } cases[] = {
      {"BUTTER3.CIR", "BUTTER3.CIR"},
      {"\xC3\xA9.CIR", "\x82.CIR"},              // e acute
      {"\xCE\xA9\xC2\xB5.CIR", "\xEA\xE6.CIR"},  // Omega, micro
      {"\xE2\x82\xAC"
       "URO.CIR",
       "?URO.CIR"},                        // the euro sign is not in the code page
      {"\xF0\x9F\x98\x80.CIR", "?.CIR"},   // nor is a four-byte character
      {"\xE9t\xE9.CIR", "\x82t\x82.CIR"},  // Latin-1 bytes, no UTF-8
      {"\xC3"
       "A.CIR",
       "?A.CIR"},  // a sequence cut short: A with tilde is not in the code page
      {"tab\tname", "tab\tname"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437FromSystemName(c.system), c.shown) << c.system;
  }
  EXPECT_EQ(SystemNameFromCp437("\x82.CIR"), "\xC3\xA9.CIR");
  EXPECT_EQ(SystemNameFromCp437("\x81\xE1"), "\xC3\xBC\xC3\x9F");  // u umlaut, sharp s
  EXPECT_EQ(SystemNameFromCp437("A\tB\x7F"), "A\tB\x7F");
}

TEST(Cp437Names, EveryTypedByteComesBackFromTheSystemName) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string typed(1, static_cast<char>(byte));
    EXPECT_EQ(Cp437FromSystemName(SystemNameFromCp437(typed)), typed) << "byte " << byte;
  }
}

}  // namespace
}  // namespace zd
