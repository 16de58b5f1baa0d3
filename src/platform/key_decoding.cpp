// The byte rules of the keyboard: UTF-8, Escape as the Alt prefix, the CSI and
// SS3 sequences of xterm-like terminals, and the tables from keys to PC scan
// codes with Shift, Ctrl and Alt.
#include "platform/key_decoding.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/utf8.h"

namespace zd {
namespace {

constexpr unsigned char kEscapeByte = 0x1B;
constexpr unsigned char kDeleteByte = 0x7F;
constexpr unsigned char kTabByte = 0x09;
// Longer than any key sequence a terminal sends: a longer one is no key, and
// one that grows past kLongestWait is dropped without waiting for its end.
constexpr std::size_t kLongestSequence = 32;
constexpr std::size_t kLongestWait = 256;

constexpr int ScanCode(char code) { return static_cast<unsigned char>(code); }

// The PC's scan codes of one key alone and with Shift, Ctrl and Alt; 0 where
// the PC has none (scan::kUnassigned).
struct ModifiedScanCodes {
  int plain, shift, ctrl, alt;
};

constexpr auto kModifiedKeys = std::to_array<ModifiedScanCodes>({
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},    {62, 87, 97, 107},   // F1-F4
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110},   {66, 91, 101, 111},  // F5-F8
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
    {72, 72, 141, 152},  // Up
    {80, 80, 145, 160},  // Down
    {75, 75, 115, 155},  // Left
    {77, 77, 116, 157},  // Right
    {71, 71, 119, 151},  // Home
    {79, 79, 117, 159},  // End
    {73, 73, 132, 153},  // Page Up
    {81, 81, 118, 161},  // Page Down
    {82, 82, 146, 162},  // Insert
    {83, 83, 147, 163},  // Delete
    {76, 76, 143, 0},    // the centre key of the keypad
});

// Final letters of CSI and SS3 sequences (ESC [ 1 ; 5 D, ESC O P).
constexpr auto kLetterKeys = std::to_array<std::pair<char, int>>({
    {'A', scan::kUp},
    {'B', scan::kDown},
    {'C', scan::kRight},
    {'D', scan::kLeft},
    {'E', scan::kCentre},
    {'F', scan::kEnd},
    {'H', scan::kHome},
    {'P', scan::kF1},
    {'Q', scan::kF2},
    {'R', scan::kF3},
    {'S', scan::kF4},
});

// The numbers of CSI ... ~ sequences (ESC [ 1 5 ; 5 ~).
constexpr auto kTildeKeys = std::to_array<std::pair<int, int>>({
    {1, scan::kHome},
    {2, scan::kInsert},
    {3, scan::kDelete},
    {4, scan::kEnd},
    {5, scan::kPageUp},
    {6, scan::kPageDown},
    {7, scan::kHome},
    {8, scan::kEnd},
    {11, scan::kF1},
    {12, scan::kF2},
    {13, scan::kF3},
    {14, scan::kF4},
    {15, scan::kF5},
    {17, scan::kF6},
    {18, scan::kF7},
    {19, scan::kF8},
    {20, scan::kF9},
    {21, scan::kF10},
    {23, ScanCode(scan::kF11)},
    {24, ScanCode(scan::kF12)},
});

// Alt and a character: the scan code of the key that types it on a US
// keyboard, shifted or not (Alt+Q = 16, Alt+1 = 120).
struct AltRow {
  std::string_view characters;
  int first_scan_code;
};

constexpr auto kAltRows = std::to_array<AltRow>({
    {"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44},     {"QWERTYUIOP", 16},
    {"ASDFGHJKL", 30},  {"ZXCVBNM", 44},   {"1234567890", 120}, {"!@#$%^&*()", 120},
    {"-=", 130},        {"_+", 130},       {"[]", 26},          {"{}", 26},
    {";'`", 39},        {":\"~", 39},      {"\\", 43},          {"|", 43},
    {",./", 51},        {"<>?", 51},       {" ", 57},
});

// Alt and the control keys that have a scan code of their own.
constexpr auto kAltControlKeys = std::to_array<std::pair<char, int>>({
    {kEscapeKey, 1},
    {kBackspaceKey, 14},
    {kEnterKey, 28},
    {static_cast<char>(kTabByte), 165},
});

// The modifier bits of xterm's parameter, less one (2 = Shift, 5 = Ctrl ...).
constexpr int kShiftBit = 1, kAltBit = 2, kControlBit = 4, kMetaBit = 8;

std::string Ordinary(unsigned char byte) { return std::string(1, static_cast<char>(byte)); }
std::string Extended(int scan_code) { return ExtendedKey(static_cast<char>(scan_code)); }
std::string Unassigned() { return Extended(scan::kUnassigned); }

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

const ModifiedScanCodes* FindModified(int scan_code) {
  for (const auto& row : kModifiedKeys) {
    if (row.plain == scan_code || row.shift == scan_code || row.ctrl == scan_code) return &row;
  }
  return nullptr;
}

std::string ModifiedKey(int plain_scan_code, int parameter) {
  const ModifiedScanCodes* row = FindModified(plain_scan_code);
  if (row == nullptr || parameter <= 1) return Extended(plain_scan_code);
  const int bits = parameter - 1;
  // As on the PC, Alt outweighs Ctrl, and Ctrl outweighs Shift.
  if (bits & (kAltBit | kMetaBit)) return Extended(row->alt);
  if (bits & kControlBit) return Extended(row->ctrl);
  if (bits & kShiftBit) return Extended(row->shift);
  return Extended(row->plain);
}

std::string AltKey(const std::string& key) {
  if (key.size() == 2) {
    const ModifiedScanCodes* row = FindModified(static_cast<unsigned char>(key[1]));
    return row != nullptr ? Extended(row->alt) : Unassigned();
  }
  const char c = key[0];
  for (const auto& [control, scan_code] : kAltControlKeys) {
    if (control == c) return Extended(scan_code);
  }
  for (const auto& row : kAltRows) {
    const auto at = row.characters.find(c);
    if (at != std::string_view::npos) return Extended(row.first_scan_code + static_cast<int>(at));
  }
  return Unassigned();
}

// The key of one typed character (a Unicode code point).
std::string CharacterKey(char32_t code_point) {
  switch (code_point) {
    case U'\r':
    case U'\n':
      return std::string(1, kEnterKey);
    case kDeleteByte:
    case 8:
      return std::string(1, kBackspaceKey);
    case 0:
      // Ctrl-Space; a lone code 0 would read as the start of an extended key.
      return Extended(scan::kNul);
  }
  if (code_point < 0x80) return Ordinary(static_cast<unsigned char>(code_point));
  const int byte = Cp437FromUnicode(code_point);
  if (byte < 0) return Unassigned();
  return Ordinary(static_cast<unsigned char>(byte));
}

// How many bytes the next key takes and which key it is. Length 0: the bytes
// may still grow into a longer key. An empty key: the bytes are no key and
// are dropped.
struct Step {
  std::size_t length = 0;
  std::string key;
};

class Parser {
 public:
  Parser(const std::vector<KeySequence>& known, bool delay_passed)
      : known_(known), delay_passed_(delay_passed) {}

  // after_escape: the key that follows an Alt prefix, which cannot be one again.
  Step Key(std::string_view bytes, bool after_escape) const {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead == kEscapeByte) return Escape(bytes, after_escape);
    if (lead < 0x80) return {1, CharacterKey(lead)};
    return Utf8(bytes);
  }

 private:
  Step Escape(std::string_view bytes, bool after_escape) const {
    if (auto step = Known(bytes)) return *step;
    if (bytes.size() == 1) return delay_passed_ ? Step{1, std::string(1, kEscapeKey)} : Step{};
    if (bytes[1] == '[') return Csi(bytes);
    if (bytes[1] == 'O') return Ss3(bytes);
    if (after_escape) return {1, std::string(1, kEscapeKey)};
    const Step next = Key(bytes.substr(1), true);
    if (next.length == 0) return {};
    return {next.length + 1, next.key.empty() ? std::string() : AltKey(next.key)};
  }

  // A sequence of the terminal's description that the bytes start with, or
  // (before the delay) one they may still grow into.
  std::optional<Step> Known(std::string_view bytes) const {
    const KeySequence* match = nullptr;
    bool longer = false;
    for (const KeySequence& sequence : known_) {
      if (bytes.starts_with(sequence.bytes)) {
        if (match == nullptr || sequence.bytes.size() > match->bytes.size()) match = &sequence;
      } else if (std::string_view(sequence.bytes).starts_with(bytes)) {
        longer = true;
      }
    }
    if (longer && !delay_passed_) return Step{};
    if (match != nullptr) return Step{match->bytes.size(), match->key};
    return std::nullopt;
  }

  // ESC [ parameters intermediates final.
  Step Csi(std::string_view bytes) const {
    std::size_t i = 2;
    while (i < bytes.size() && InRange(static_cast<unsigned char>(bytes[i]), 0x30, 0x3F)) ++i;
    const std::size_t parameters_end = i;
    while (i < bytes.size() && InRange(static_cast<unsigned char>(bytes[i]), 0x20, 0x2F)) ++i;
    if (i >= kLongestWait) return {i, {}};
    if (i == bytes.size() && !delay_passed_) return {};
    if (i == bytes.size() || !InRange(static_cast<unsigned char>(bytes[i]), 0x40, 0x7E)) {
      // Alt+[ on its own, or a sequence cut short (dropped; a byte that broke
      // it off starts the next key).
      if (i == 2) return {2, AltKey("[")};
      return {i, {}};
    }
    if (i >= kLongestSequence) return {i + 1, {}};
    if (i != parameters_end) return {i + 1, Unassigned()};
    return {i + 1, CsiKey(bytes.substr(2, parameters_end - 2), bytes[i])};
  }

  // ESC O [modifier] final.
  Step Ss3(std::string_view bytes) const {
    std::size_t i = 2;
    while (i < bytes.size() && InRange(static_cast<unsigned char>(bytes[i]), '0', '9')) ++i;
    if (i >= kLongestWait) return {i, {}};
    if (i == bytes.size() && !delay_passed_) return {};
    if (i == bytes.size() || !InRange(static_cast<unsigned char>(bytes[i]), 0x40, 0x7E)) {
      if (i == 2) return {2, AltKey("O")};
      return {i, {}};
    }
    if (i >= kLongestSequence) return {i + 1, {}};
    const char final = bytes[i];
    if (final == 'M') return {i + 1, std::string(1, kEnterKey)};
    // The keypad in its application mode: ESC O p is 0, ESC O j is *.
    if (InRange(static_cast<unsigned char>(final), 'j', 'y')) {
      return {i + 1, Ordinary(static_cast<unsigned char>(final - 0x40))};
    }
    int parameter = i == 2 ? 1 : 0;
    for (std::size_t d = 2; d < i; ++d) parameter = std::min(parameter * 10 + (bytes[d] - '0'), 99);
    return {i + 1, LetterKey(final, parameter)};
  }

  static std::string LetterKey(char final, int parameter) {
    for (const auto& [letter, scan_code] : kLetterKeys) {
      if (letter == final) return ModifiedKey(scan_code, parameter);
    }
    return Unassigned();
  }

  static std::string CsiKey(std::string_view parameters, char final) {
    if (final == 'Z') return Extended(scan::kShiftTab);
    std::vector<int> numbers{0};
    for (const char c : parameters) {
      if (c == ';') {
        numbers.push_back(0);
      } else if (c >= '0' && c <= '9') {
        numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 9999);
      } else {
        return Unassigned();  // private parameters: no key of ours
      }
    }
    if (final == '~') {
      const int modifier = numbers.size() > 1 ? numbers[1] : 1;
      for (const auto& [number, scan_code] : kTildeKeys) {
        if (number == numbers[0]) return ModifiedKey(scan_code, modifier);
      }
      return Unassigned();
    }
    const int modifier = numbers.size() > 1 ? numbers[1] : std::max(numbers[0], 1);
    return LetterKey(final, modifier);
  }

  Step Utf8(std::string_view bytes) const {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = Utf8SequenceLength(lead);
    // A byte that begins no character is read as the one byte it is.
    const Step single{1, CharacterKey(lead)};
    if (length == 0) return single;
    char32_t code_point = Utf8LeadBits(lead, length);
    for (std::size_t k = 1; k < length; ++k) {
      if (k >= bytes.size()) return delay_passed_ ? single : Step{};
      const auto byte = static_cast<unsigned char>(bytes[k]);
      if (!Utf8ContinuationFits(lead, k, byte)) return single;
      code_point = (code_point << 6) | (byte & 0x3F);
    }
    return {length, CharacterKey(code_point)};
  }

  const std::vector<KeySequence>& known_;
  bool delay_passed_;
};

}  // namespace

std::string PcKey(char plain_scan_code, KeyModifier modifier) {
  static constexpr std::array<int, 4> kParameter = {1, 1 + kShiftBit, 1 + kControlBit, 1 + kAltBit};
  const int scan_code = ScanCode(plain_scan_code);
  if (modifier != KeyModifier::kNone && FindModified(scan_code) == nullptr) return Unassigned();
  return ModifiedKey(scan_code, kParameter[static_cast<std::size_t>(modifier)]);
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> known) {
  // Only escape sequences: single bytes keep their own rules.
  for (KeySequence& sequence : known) {
    if (sequence.bytes.size() >= 2 && sequence.bytes[0] == static_cast<char>(kEscapeByte) &&
        !sequence.key.empty()) {
      known_.push_back(std::move(sequence));
    }
  }
}

void KeyDecoder::Feed(std::string_view bytes) { pending_.append(bytes); }

std::optional<std::string> KeyDecoder::Next(bool delay_passed) {
  const Parser parser(known_, delay_passed);
  while (!pending_.empty()) {
    Step step = parser.Key(pending_, false);
    if (step.length == 0) {
      if (!delay_passed) return std::nullopt;
      step.length = 1;  // cannot happen once the delay has passed; never stall
    }
    pending_.erase(0, std::min(step.length, pending_.size()));
    if (!step.key.empty()) return step.key;
  }
  return std::nullopt;
}

}  // namespace zd
