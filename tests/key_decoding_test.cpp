// From the bytes a terminal sends to the program's keys. The expected scan
// codes are those of the PC keyboard's published table (F1 = 59, Shift-F1 =
// 84, Ctrl-F1 = 94, Alt-F1 = 104, Alt+Q = 16, Alt+1 = 120, Ctrl-Left = 115 ...);
// the byte sequences are those xterm and tmux send.
#include "platform/key_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace zd {
namespace {

using Keys = std::vector<std::string>;

std::string One(int c) { return std::string(1, static_cast<char>(c)); }
std::string Scan(int code) { return ExtendedKey(static_cast<char>(code)); }
const std::string kEnter = One(13);
const std::string kEscape = One(27);
const std::string kBackspace = One(8);
const std::string kGeneric = Scan(0);

// Every key the decoder gives for the bytes, the bytes fed at once or one by
// one, and anything left settled once the escape delay has passed.
Keys Decode(const std::string& bytes, bool byte_by_byte, std::vector<KeySequence> known = {}) {
  KeyDecoder decoder(std::move(known));
  Keys keys;
  auto take = [&](bool delay_passed) {
    while (auto key = decoder.Next(delay_passed)) keys.push_back(*key);
  };
  if (byte_by_byte) {
    for (char c : bytes) {
      decoder.Feed(std::string(1, c));
      take(false);
    }
  } else {
    decoder.Feed(bytes);
    take(false);
  }
  take(true);
  EXPECT_FALSE(decoder.Pending());
  return keys;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  Keys keys;
};

class KeyDecoderTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecoderTest, GivesOneKeyPerPressWhetherTheBytesComeTogetherOrApart) {
  EXPECT_EQ(Decode(GetParam().bytes, false), GetParam().keys);
  EXPECT_EQ(Decode(GetParam().bytes, true), GetParam().keys);
}

std::string CaseName(const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    OrdinaryKeys, KeyDecoderTest,
    ::testing::Values(KeyCase{"Letter", "q", {"q"}}, KeyCase{"Capital", "Q", {"Q"}},
                      KeyCase{"Digit", "1", {"1"}}, KeyCase{"Blank", " ", {" "}},
                      KeyCase{"Tab", "\t", {One(9)}}, KeyCase{"ControlA", "\x01", {One(1)}},
                      KeyCase{"ReturnIsEnter", "\r", {kEnter}},
                      KeyCase{"LineFeedIsEnter", "\n", {kEnter}},
                      KeyCase{"DeleteCharacterIsBackspace", "\x7f", {kBackspace}},
                      KeyCase{"ControlHIsBackspace", "\b", {kBackspace}},
                      KeyCase{"LoneEscape", "\x1b", {kEscape}},
                      KeyCase{"KeypadEnter", "\x1bOM", {kEnter}},
                      KeyCase{"KeypadDigitInApplicationMode", "\x1bOq", {"1"}},
                      KeyCase{"ThreeLetters", "abc", {"a", "b", "c"}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    TypedNonAscii, KeyDecoderTest,
    ::testing::Values(KeyCase{"UUmlaut", "ü", {One(0x81)}}, KeyCase{"Omega", "Ω", {One(0xEA)}},
                      KeyCase{"Micro", "µ", {One(0xE6)}}, KeyCase{"Smiley", "☺", {One(1)}},
                      // Outside code page 437: still one key, but no character.
                      KeyCase{"EuroHasNoByte", "€", {kGeneric}},
                      KeyCase{"HanHasNoByte", "漢", {kGeneric}},
                      KeyCase{"FourByteCharacter", "\xF0\x9F\x98\x80", {kGeneric}},
                      KeyCase{"C1Control", "\xC2\x85", {kGeneric}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    ExtendedKeys, KeyDecoderTest,
    ::testing::Values(
        KeyCase{"F1", "\x1bOP", {Scan(59)}}, KeyCase{"F2", "\x1bOQ", {Scan(60)}},
        KeyCase{"F4", "\x1bOS", {Scan(62)}}, KeyCase{"F1AsRxvtSendsIt", "\x1b[11~", {Scan(59)}},
        KeyCase{"F5", "\x1b[15~", {Scan(63)}}, KeyCase{"F6", "\x1b[17~", {Scan(64)}},
        KeyCase{"F10", "\x1b[21~", {Scan(68)}}, KeyCase{"F11", "\x1b[23~", {Scan(133)}},
        KeyCase{"F12", "\x1b[24~", {Scan(134)}}, KeyCase{"Up", "\x1b[A", {Scan(72)}},
        KeyCase{"UpInApplicationMode", "\x1bOA", {Scan(72)}}, KeyCase{"Down", "\x1b[B", {Scan(80)}},
        KeyCase{"Right", "\x1b[C", {Scan(77)}}, KeyCase{"Left", "\x1b[D", {Scan(75)}},
        KeyCase{"Home", "\x1b[H", {Scan(71)}}, KeyCase{"End", "\x1b[F", {Scan(79)}},
        KeyCase{"HomeAsTmuxSendsIt", "\x1b[1~", {Scan(71)}},
        KeyCase{"EndAsTmuxSendsIt", "\x1b[4~", {Scan(79)}},
        KeyCase{"HomeAsRxvtSendsIt", "\x1b[7~", {Scan(71)}},
        KeyCase{"PageUp", "\x1b[5~", {Scan(73)}}, KeyCase{"PageDown", "\x1b[6~", {Scan(81)}},
        KeyCase{"Insert", "\x1b[2~", {Scan(82)}}, KeyCase{"Delete", "\x1b[3~", {Scan(83)}},
        KeyCase{"KeypadCentre", "\x1b[E", {Scan(76)}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    ModifiedKeys, KeyDecoderTest,
    ::testing::Values(
        KeyCase{"ShiftF1", "\x1b[1;2P", {Scan(84)}}, KeyCase{"ShiftF10", "\x1b[21;2~", {Scan(93)}},
        KeyCase{"ShiftF12", "\x1b[24;2~", {Scan(136)}},
        KeyCase{"ControlF1", "\x1b[1;5P", {Scan(94)}},
        KeyCase{"ControlF5", "\x1b[15;5~", {Scan(98)}},
        KeyCase{"ControlF11", "\x1b[23;5~", {Scan(137)}},
        KeyCase{"AltF1", "\x1b[1;3P", {Scan(104)}}, KeyCase{"AltF12", "\x1b[24;3~", {Scan(140)}},
        KeyCase{"ControlLeft", "\x1b[1;5D", {Scan(115)}},
        KeyCase{"ControlRight", "\x1b[1;5C", {Scan(116)}},
        KeyCase{"ControlUp", "\x1b[1;5A", {Scan(141)}},
        KeyCase{"ControlDown", "\x1b[1;5B", {Scan(145)}},
        KeyCase{"ControlHome", "\x1b[1;5H", {Scan(119)}},
        KeyCase{"ControlEnd", "\x1b[1;5F", {Scan(117)}},
        KeyCase{"ControlPageUp", "\x1b[5;5~", {Scan(132)}},
        KeyCase{"ControlPageDown", "\x1b[6;5~", {Scan(118)}},
        KeyCase{"ControlDelete", "\x1b[3;5~", {Scan(147)}},
        KeyCase{"AltUp", "\x1b[1;3A", {Scan(152)}}, KeyCase{"AltInsert", "\x1b[2;3~", {Scan(162)}},
        // Shift with a cursor key is the cursor key, as on the PC.
        KeyCase{"ShiftUp", "\x1b[1;2A", {Scan(72)}},
        KeyCase{"ControlShiftLeftIsControlLeft", "\x1b[1;6D", {Scan(115)}},
        KeyCase{"ControlAltLeftIsAltLeft", "\x1b[1;7D", {Scan(155)}},
        KeyCase{"ModifierInAnOldSs3Form", "\x1bO5D", {Scan(115)}},
        KeyCase{"AltUpAsEscapeAndUp", "\x1b\x1b[A", {Scan(152)}},
        KeyCase{"ShiftTab", "\x1b[Z", {Scan(15)}},
        KeyCase{"ControlSpace", std::string(1, '\0'), {Scan(3)}},
        // Keys the PC has no code for are still one key each.
        KeyCase{"F13", "\x1b[25~", {kGeneric}}, KeyCase{"UnknownFinal", "\x1b[99x", {kGeneric}},
        KeyCase{"PrivateParameters", "\x1b[?1;2c", {kGeneric}},
        KeyCase{"AltShiftTab", "\x1b\x1b[Z", {kGeneric}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(AltKeys, KeyDecoderTest,
                         ::testing::Values(KeyCase{"AltQ", "\x1bq", {Scan(16)}},
                                           KeyCase{"AltShiftQ", "\x1bQ", {Scan(16)}},
                                           KeyCase{"AltP", "\x1bp", {Scan(25)}},
                                           KeyCase{"AltA",
                                                   "\x1b"
                                                   "a",
                                                   {Scan(30)}},
                                           KeyCase{"AltL", "\x1bl", {Scan(38)}},
                                           KeyCase{"AltY", "\x1by", {Scan(21)}},
                                           KeyCase{"AltC",
                                                   "\x1b"
                                                   "c",
                                                   {Scan(46)}},
                                           KeyCase{"AltM", "\x1bm", {Scan(50)}},
                                           KeyCase{"Alt1",
                                                   "\x1b"
                                                   "1",
                                                   {Scan(120)}},
                                           KeyCase{"Alt0",
                                                   "\x1b"
                                                   "0",
                                                   {Scan(129)}},
                                           KeyCase{"AltMinus", "\x1b-", {Scan(130)}},
                                           KeyCase{"AltEquals", "\x1b=", {Scan(131)}},
                                           KeyCase{"AltOpenBracketAlone", "\x1b[", {Scan(26)}},
                                           KeyCase{"AltCapitalOAlone", "\x1bO", {Scan(24)}},
                                           KeyCase{"AltEnter", "\x1b\r", {Scan(28)}},
                                           KeyCase{"AltBackspace", "\x1b\x7f", {Scan(14)}},
                                           KeyCase{"AltEscape", "\x1b\x1b", {Scan(1)}},
                                           KeyCase{"AltF1AsEscapeAndF1", "\x1b\x1bOP", {Scan(104)}},
                                           KeyCase{"AltNonAscii", "\x1b\xC3\xA9", {kGeneric}},
                                           KeyCase{"AltControlA", "\x1b\x01", {kGeneric}},
                                           KeyCase{"AltQThenQ", "\x1bqq", {Scan(16), "q"}}),
                         CaseName);

// A byte that starts no UTF-8 character is read as the one byte it is
// (Latin-1 to code page 437), so the keys after it arrive as typed.
INSTANTIATE_TEST_SUITE_P(
    BytesThatAreNotUtf8, KeyDecoderTest,
    ::testing::Values(KeyCase{"FF",
                              "\xFF"
                              "a",
                              {One(0x98), "a"}},
                      KeyCase{"Latin1EAcute",
                              "\xE9"
                              "a",
                              {One(0x82), "a"}},
                      KeyCase{"Latin1EAcuteAlone", "\xE9", {One(0x82)}},
                      KeyCase{"EightBitCsi",
                              "\x9B"
                              "a",
                              {kGeneric, "a"}},
                      KeyCase{"LoneContinuation",
                              "\x80"
                              "a",
                              {kGeneric, "a"}},
                      KeyCase{"LeadThenAscii",
                              "\xC3"
                              "A",
                              {kGeneric, "A"}},
                      KeyCase{"ThreeByteCutShort",
                              "\xE2\x82"
                              "A",
                              {One(0x83), kGeneric, "A"}},
                      KeyCase{"Surrogate", "\xED\xA0\x80", {One(0xA1), One(0xFF), kGeneric}},
                      KeyCase{"Overlong",
                              "\xC0\xAF"
                              "a",
                              {kGeneric, kGeneric, "a"}}),
    CaseName);

// Sequences broken off are dropped, and the key that follows still arrives.
INSTANTIATE_TEST_SUITE_P(
    BrokenSequences, KeyDecoderTest,
    ::testing::Values(KeyCase{"CsiCutShort", "\x1b[1;5", {}},
                      KeyCase{"CsiCutShortByAnotherKey", "\x1b[1;5\x1b[A", {Scan(72)}},
                      KeyCase{"CsiBrokenByAControlByte", "\x1b[1\r", {kEnter}},
                      KeyCase{"Ss3CutShort", "\x1bO5", {}},
                      KeyCase{"RunawayCsi", "\x1b[" + std::string(40, '1') + "~q", {"q"}}),
    CaseName);

TEST(KeyDecoder, WaitsForTheRestOfAKeyUntilTheDelayHasPassed) {
  for (const std::string start : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\xC3", "\xE2\x82"}) {
    KeyDecoder decoder;
    decoder.Feed(start);
    EXPECT_EQ(decoder.Next(false), std::nullopt) << start;
    EXPECT_TRUE(decoder.Pending()) << start;
  }
}

TEST(KeyDecoder, AnEscapeSettledByTheDelayLeavesTheNextKeyItsOwn) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_EQ(decoder.Next(true), kEscape);
  decoder.Feed("q");
  EXPECT_EQ(decoder.Next(false), "q");
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoder, ClearDropsWhatWaits) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[1;");
  decoder.Clear();
  EXPECT_FALSE(decoder.Pending());
  decoder.Feed("x");
  EXPECT_EQ(decoder.Next(false), "x");
}

// The Linux console's function keys are no xterm sequences; its terminal
// description names them.
TEST(KeyDecoder, SequencesOfTheTerminalsDescriptionComeFirst) {
  const std::vector<KeySequence> linux_keys = {{"\x1b[[A", Scan(59)}, {"\x1b[[E", Scan(63)}};
  EXPECT_EQ(Decode("\x1b[[A", false, linux_keys), Keys{Scan(59)});
  EXPECT_EQ(Decode("\x1b[[E\x1b[A", true, linux_keys), (Keys{Scan(63), Scan(72)}));
  // The same bytes without the description: one key, not a letter typed.
  EXPECT_EQ(Decode("\x1b[[A", false), (Keys{kGeneric, "A"}));
}

TEST(PcKey, GivesTheModifiedScanCodeOrAGenericKey) {
  EXPECT_EQ(PcKey(scan::kF1, KeyModifier::kNone), Scan(59));
  EXPECT_EQ(PcKey(scan::kF1, KeyModifier::kShift), Scan(84));
  EXPECT_EQ(PcKey(scan::kF10, KeyModifier::kControl), Scan(103));
  EXPECT_EQ(PcKey(scan::kF11, KeyModifier::kShift), Scan(135));
  EXPECT_EQ(PcKey(scan::kEnd, KeyModifier::kAlt), Scan(159));
  EXPECT_EQ(PcKey(scan::kCentre, KeyModifier::kAlt), kGeneric);
}

// An extended key is always exactly two characters, code 0 first: the menu
// loop tells it from an ordinary key by its length alone.
TEST(KeyDecoder, ExtendedKeysAreTwoCharactersStartingWithZero) {
  for (const std::string bytes : {"\x1bOP", "\x1b[24;5~", "\x1bq", "\x1b[Z", "\xE2\x82\xAC"}) {
    const Keys keys = Decode(bytes, false);
    ASSERT_EQ(keys.size(), 1u) << bytes;
    ASSERT_EQ(keys[0].size(), 2u) << bytes;
    EXPECT_EQ(keys[0][0], '\0') << bytes;
  }
}

}  // namespace
}  // namespace zd
