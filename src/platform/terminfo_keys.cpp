// The one table from terminfo key capabilities to the PC's keys.
#include "platform/terminfo_keys.h"

#include <curses.h>
#include <term.h>

#include <array>
#include <string>

#include "platform/keyboard.h"

namespace zd {
namespace {

struct Capability {
  const char* name;
  char scan_code;
  KeyModifier modifier;
};

constexpr auto kCapabilities = std::to_array<Capability>({
    {"kcuu1", scan::kUp, KeyModifier::kNone},       {"kcud1", scan::kDown, KeyModifier::kNone},
    {"kcub1", scan::kLeft, KeyModifier::kNone},     {"kcuf1", scan::kRight, KeyModifier::kNone},
    {"khome", scan::kHome, KeyModifier::kNone},     {"kend", scan::kEnd, KeyModifier::kNone},
    {"kpp", scan::kPageUp, KeyModifier::kNone},     {"knp", scan::kPageDown, KeyModifier::kNone},
    {"kich1", scan::kInsert, KeyModifier::kNone},   {"kdch1", scan::kDelete, KeyModifier::kNone},
    {"kb2", scan::kCentre, KeyModifier::kNone},     {"ka1", scan::kHome, KeyModifier::kNone},
    {"ka3", scan::kPageUp, KeyModifier::kNone},     {"kc1", scan::kEnd, KeyModifier::kNone},
    {"kc3", scan::kPageDown, KeyModifier::kNone},   {"kfnd", scan::kHome, KeyModifier::kNone},
    {"kslt", scan::kEnd, KeyModifier::kNone},       {"kri", scan::kUp, KeyModifier::kShift},
    {"kind", scan::kDown, KeyModifier::kShift},     {"kLFT", scan::kLeft, KeyModifier::kShift},
    {"kRIT", scan::kRight, KeyModifier::kShift},    {"kHOM", scan::kHome, KeyModifier::kShift},
    {"kEND", scan::kEnd, KeyModifier::kShift},      {"kPRV", scan::kPageUp, KeyModifier::kShift},
    {"kNXT", scan::kPageDown, KeyModifier::kShift}, {"kIC", scan::kInsert, KeyModifier::kShift},
    {"kDC", scan::kDelete, KeyModifier::kShift},
});

// The extended names of modified cursor keys: kUP5 is Ctrl+Up, kLFT3 Alt+Left.
struct ExtendedName {
  const char* stem;
  char scan_code;
};
constexpr auto kExtendedStems = std::to_array<ExtendedName>({
    {"kUP", scan::kUp},
    {"kDN", scan::kDown},
    {"kLFT", scan::kLeft},
    {"kRIT", scan::kRight},
    {"kHOM", scan::kHome},
    {"kEND", scan::kEnd},
    {"kPRV", scan::kPageUp},
    {"kNXT", scan::kPageDown},
    {"kIC", scan::kInsert},
    {"kDC", scan::kDelete},
});
// The digit is xterm's modifier parameter.
constexpr auto kExtendedSuffixes = std::to_array<std::pair<char, KeyModifier>>({
    {'2', KeyModifier::kShift},
    {'3', KeyModifier::kAlt},
    {'4', KeyModifier::kAlt},
    {'5', KeyModifier::kControl},
    {'6', KeyModifier::kControl},
    {'7', KeyModifier::kAlt},
});

constexpr auto kFunctionKeys =
    std::to_array<char>({scan::kF1, scan::kF2, scan::kF3, scan::kF4, scan::kF5, scan::kF6,
                         scan::kF7, scan::kF8, scan::kF9, scan::kF10, scan::kF11, scan::kF12});
// kf1 ... kf12 alone, kf13 ... kf24 with Shift, kf25 ... with Ctrl, kf49 ... with Alt.
constexpr auto kFunctionKeyBlocks = std::to_array<std::pair<int, KeyModifier>>({
    {1, KeyModifier::kNone},
    {13, KeyModifier::kShift},
    {25, KeyModifier::kControl},
    {49, KeyModifier::kAlt},
});

void Add(std::vector<KeySequence>& sequences, const std::string& name, std::string key) {
  const char* text = tigetstr(name.c_str());
  if (text == nullptr || text == reinterpret_cast<const char*>(-1) || *text == '\0') return;
  sequences.push_back({text, std::move(key)});
}

}  // namespace

std::vector<KeySequence> TerminfoKeySequences() {
  std::vector<KeySequence> sequences;
  for (const Capability& capability : kCapabilities) {
    Add(sequences, capability.name, PcKey(capability.scan_code, capability.modifier));
  }
  for (const ExtendedName& stem : kExtendedStems) {
    for (const auto& [digit, modifier] : kExtendedSuffixes) {
      Add(sequences, std::string(stem.stem) + digit, PcKey(stem.scan_code, modifier));
    }
  }
  for (const auto& [first, modifier] : kFunctionKeyBlocks) {
    for (std::size_t k = 0; k < kFunctionKeys.size(); ++k) {
      Add(sequences, "kf" + std::to_string(first + static_cast<int>(k)),
          PcKey(kFunctionKeys[k], modifier));
    }
  }
  Add(sequences, "kcbt", ExtendedKey(scan::kShiftTab));
  Add(sequences, "kent", std::string(1, kEnterKey));
  return sequences;
}

}  // namespace zd
