// From what curses reads to the program's keys.
#include "platform/key_decoding.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"

namespace zd {
namespace {

struct KeyCase {
  const char* name;
  int status;
  wint_t ch;
  std::string key;
};

std::string One(char c) { return std::string(1, c); }

class DecodeCursesKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DecodeCursesKeyTest, GivesTheProgramsKey) {
  EXPECT_EQ(DecodeCursesKey(GetParam().status, GetParam().ch), GetParam().key);
}

std::string CaseName(const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    OrdinaryKeys, DecodeCursesKeyTest,
    ::testing::Values(KeyCase{"Letter", OK, L'q', "q"}, KeyCase{"Capital", OK, L'Q', "Q"},
                      KeyCase{"Digit", OK, L'1', "1"}, KeyCase{"Blank", OK, L' ', " "},
                      KeyCase{"Tab", OK, L'\t', One(9)},
                      KeyCase{"Escape", OK, 27, One(kEscapeKey)},
                      KeyCase{"ControlA", OK, 1, One(1)},
                      KeyCase{"ReturnIsEnter", OK, L'\r', One(kEnterKey)},
                      KeyCase{"LineFeedIsEnter", OK, L'\n', One(kEnterKey)},
                      KeyCase{"KeypadEnter", KEY_CODE_YES, KEY_ENTER, One(kEnterKey)},
                      KeyCase{"DeleteCharacterIsBackspace", OK, 127, One(kBackspaceKey)},
                      KeyCase{"ControlHIsBackspace", OK, 8, One(kBackspaceKey)},
                      KeyCase{"BackspaceKey", KEY_CODE_YES, KEY_BACKSPACE, One(kBackspaceKey)}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    TypedNonAscii, DecodeCursesKeyTest,
    ::testing::Values(KeyCase{"UUmlaut", OK, L'ü', One(static_cast<char>(0x81))},
                      KeyCase{"Omega", OK, L'Ω', One(static_cast<char>(0xEA))},
                      KeyCase{"Micro", OK, L'µ', One(static_cast<char>(0xE6))},
                      KeyCase{"Smiley", OK, L'☺', One(1)},
                      KeyCase{"EuroHasNoByte", OK, L'€', ""},
                      KeyCase{"HanHasNoByte", OK, L'漢', ""}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    ExtendedKeys, DecodeCursesKeyTest,
    ::testing::Values(KeyCase{"F1", KEY_CODE_YES, KEY_F(1), ExtendedKey(scan::kF1)},
                      KeyCase{"F2", KEY_CODE_YES, KEY_F(2), ExtendedKey(scan::kF2)},
                      KeyCase{"F5", KEY_CODE_YES, KEY_F(5), ExtendedKey(scan::kF5)},
                      KeyCase{"F10", KEY_CODE_YES, KEY_F(10), ExtendedKey(scan::kF10)},
                      KeyCase{"F11", KEY_CODE_YES, KEY_F(11), ExtendedKey(scan::kF11)},
                      KeyCase{"F12", KEY_CODE_YES, KEY_F(12), ExtendedKey(scan::kF12)},
                      KeyCase{"Up", KEY_CODE_YES, KEY_UP, ExtendedKey(scan::kUp)},
                      KeyCase{"Down", KEY_CODE_YES, KEY_DOWN, ExtendedKey(scan::kDown)},
                      KeyCase{"Left", KEY_CODE_YES, KEY_LEFT, ExtendedKey(scan::kLeft)},
                      KeyCase{"Right", KEY_CODE_YES, KEY_RIGHT, ExtendedKey(scan::kRight)},
                      KeyCase{"Home", KEY_CODE_YES, KEY_HOME, ExtendedKey(scan::kHome)},
                      KeyCase{"End", KEY_CODE_YES, KEY_END, ExtendedKey(scan::kEnd)},
                      KeyCase{"PageUp", KEY_CODE_YES, KEY_PPAGE, ExtendedKey(scan::kPageUp)},
                      KeyCase{"PageDown", KEY_CODE_YES, KEY_NPAGE, ExtendedKey(scan::kPageDown)},
                      KeyCase{"Insert", KEY_CODE_YES, KEY_IC, ExtendedKey(scan::kInsert)},
                      KeyCase{"Delete", KEY_CODE_YES, KEY_DC, ExtendedKey(scan::kDelete)},
                      KeyCase{"KeypadHome", KEY_CODE_YES, KEY_A1, ExtendedKey(scan::kHome)},
                      KeyCase{"KeypadPageDown", KEY_CODE_YES, KEY_C3,
                              ExtendedKey(scan::kPageDown)},
                      KeyCase{"FindIsHome", KEY_CODE_YES, KEY_FIND, ExtendedKey(scan::kHome)},
                      KeyCase{"SelectIsEnd", KEY_CODE_YES, KEY_SELECT, ExtendedKey(scan::kEnd)}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    NoKey, DecodeCursesKeyTest,
    ::testing::Values(KeyCase{"Resize", KEY_CODE_YES, KEY_RESIZE, ""},
                      KeyCase{"Mouse", KEY_CODE_YES, KEY_MOUSE, ""},
                      KeyCase{"F13", KEY_CODE_YES, KEY_F(13), ""},
                      KeyCase{"ShiftTab", KEY_CODE_YES, KEY_BTAB, ""},
                      KeyCase{"NothingRead", ERR, 0, ""},
                      // A lone code 0 would be taken for the start of an extended key.
                      KeyCase{"NulCharacter", OK, 0, ""},
                      KeyCase{"C1Control", OK, 0x85, ""}),
    CaseName);

// An extended key is always exactly two characters, code 0 first: the menu
// loop tells it from an ordinary key by its length alone.
TEST(DecodeCursesKey, ExtendedKeysAreTwoCharactersStartingWithZero) {
  for (int n = 1; n <= 12; ++n) {
    const std::string key = DecodeCursesKey(KEY_CODE_YES, KEY_F(n));
    ASSERT_EQ(key.size(), 2u) << "F" << n;
    EXPECT_EQ(key[0], '\0') << "F" << n;
  }
}

}  // namespace
}  // namespace zd
