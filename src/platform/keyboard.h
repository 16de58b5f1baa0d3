// The keyboard as the program sees it: one character for an ordinary key, or
// code 0 followed by the PC scan code for an extended key.
#pragma once

#include <chrono>
#include <string>

namespace zd {

// PC scan codes of the extended keys the terminal can report.
namespace scan {
constexpr char kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
               kF9 = 67, kF10 = 68;
constexpr char kF11 = static_cast<char>(133), kF12 = static_cast<char>(134);
constexpr char kHome = 71, kUp = 72, kPageUp = 73, kCentre = 76, kLeft = 75, kRight = 77, kEnd = 79,
               kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
// Ctrl-Space (the character NUL) and Shift-Tab as the PC reports them.
constexpr char kNul = 3, kShiftTab = 15;
// A key the PC keyboard has no scan code for (Shift-F13, a modified key of a
// newer terminal, a character outside code page 437): still one key press.
constexpr char kUnassigned = 0;
}  // namespace scan

constexpr char kEnterKey = 13;
constexpr char kEscapeKey = 27;
constexpr char kBackspaceKey = 8;

inline std::string ExtendedKey(char scan_code) { return std::string{'\0', scan_code}; }

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Returns at once: empty text when no key waits, else one key as above.
  virtual std::string Poll() = 0;
  // Waits (in the kernel, without spinning) until a key arrives and returns
  // it as Poll would. The screen is brought up to date before the wait.
  virtual std::string WaitKey() = 0;
  // Shows the screen, lets it be read for a moment, then drops every key
  // typed ahead.
  virtual void DiscardTypeAhead(std::chrono::milliseconds pause) = 0;
};

}  // namespace zd
