// Turning the bytes a terminal sends into the keys of the program's keyboard:
// one byte for an ordinary key, code 0 and the PC scan code for an extended
// key. Every key press gives exactly one key, and no byte can stall the ones
// after it:
// - UTF-8 characters become their code page 437 byte; a character the code
//   page lacks is an extended key without a scan code (scan::kUnassigned).
// - A byte that starts no valid UTF-8 sequence, or a sequence cut short, is
//   read as the single byte it is (as Latin-1), so the next key still arrives.
// - Escape followed by a key within the escape delay is Alt and that key
//   (terminals send Alt+X so); a lone Escape is Escape once the delay passed.
// - The escape sequences of xterm-like terminals (CSI and SS3, with their
//   Shift, Alt and Ctrl parameters), and those the terminal's description
//   names, become the PC's scan codes; a sequence not known is still one key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

enum class KeyModifier { kNone, kShift, kControl, kAlt };

// The PC's key for a function, cursor or editing key (given by its scan code
// alone) held with a modifier; a generic extended key where the PC has none.
std::string PcKey(char plain_scan_code, KeyModifier modifier);

// One escape sequence of the terminal and the key it stands for.
struct KeySequence {
  std::string bytes;
  std::string key;
};

class KeyDecoder {
 public:
  // known: sequences from the terminal's description; they are tried before
  // the xterm rules, so a terminal that differs is read as it describes itself.
  explicit KeyDecoder(std::vector<KeySequence> known = {});

  void Feed(std::string_view bytes);
  // The next whole key of what was fed. Without delay_passed, bytes that may
  // still grow into a longer key (Escape, a sequence, a UTF-8 lead byte) wait
  // for more; with it, they are settled as they stand.
  std::optional<std::string> Next(bool delay_passed);
  // True while fed bytes wait that Next has not given out yet.
  bool Pending() const { return !pending_.empty(); }
  void Clear() { pending_.clear(); }

 private:
  std::string pending_;
  std::vector<KeySequence> known_;
};

}  // namespace zd
