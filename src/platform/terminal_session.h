// The real terminal: curses started on stdin/stdout, the console buffer drawn
// onto it, and its keyboard. The terminal is restored on every way out: the
// destructor or Restore, an ending signal or a crash (terminal_signals.h), and
// a stop with Ctrl-Z, after which the screen is painted afresh. A terminal
// that goes away ends the program (EndForLostTerminal), SIGHUP ignored or not.
#pragma once

#include <chrono>
#include <string>

#include "platform/console.h"
#include "platform/key_decoding.h"
#include "platform/keyboard.h"
#include "platform/terminal_renderer.h"

struct screen;  // curses' SCREEN, kept out of this header with curses' macros

namespace zd {

class TerminalSession {
 public:
  // True when stdin and stdout are both terminals.
  static bool StandardStreamsAreTerminals();

  // Starts curses; throws std::runtime_error when the terminal cannot be used.
  explicit TerminalSession(Console& console);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Both reads bring the screen up to date first; Poll then returns at once,
  // WaitKey sleeps in the kernel until a key arrives. The bytes are decoded
  // by the program itself (key_decoding.h), so that no byte or sequence can
  // leave curses waiting for the rest of a key.
  Keyboard& Keys() { return keyboard_; }
  // Draws what changed in the console buffer since the last Present.
  void Present();
  // The terminal bell, sounded at the next Present.
  void RingBell() { bell_pending_ = true; }
  // Leaves curses mode and puts the terminal back as it was; safe to call
  // twice. Nothing is drawn afterwards.
  void Restore();

 private:
  class TerminalKeyboard : public Keyboard {
   public:
    explicit TerminalKeyboard(TerminalSession& session) : session_(session) {}
    std::string Poll() override { return session_.ReadKey(false); }
    std::string WaitKey() override { return session_.ReadKey(true); }
    void DiscardTypeAhead(std::chrono::milliseconds pause) override;

   private:
    TerminalSession& session_;
  };

  static screen* StartCurses();
  std::string ReadKey(bool wait);
  // Hands every byte the terminal has sent so far to the decoder.
  bool TakeTypedBytes();
  // Sleeps in the kernel until a byte arrives or the escape delay of bytes
  // already taken has passed.
  void WaitForInput();
  void DropTypeAhead();
  void FollowTerminalSize();
  void RecordFirstFrame();

  Console& console_;
  TerminalKeyboard keyboard_;
  screen* screen_;
  TerminalRenderer renderer_;
  // Knows the terminal's own key sequences, so made once curses has started.
  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point last_byte_{};
  // Times in a row the terminal was readable but gave no byte: it has gone.
  int empty_reads_ = 0;
  bool too_small_ = false;
  bool resize_unshown_ = false;
  int known_rows_ = -1;  // the size too_small_ was decided for
  int known_columns_ = -1;
  bool bell_pending_ = false;
  // Where the bench wants the time of the first frame (see bench/README.md).
  const char* first_frame_file_ = nullptr;
};

}  // namespace zd
