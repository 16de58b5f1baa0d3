// Starting and ending curses, following the terminal's size, and reading keys.
#include "platform/terminal_session.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/cursor_style.h"
#include "platform/terminal_signals.h"
#include "platform/terminfo_keys.h"

namespace zd {
namespace {

// Long enough for the bytes of a key sequence (or Escape and the key of Alt+X)
// to arrive together, short enough that Escape on its own feels immediate.
constexpr std::chrono::milliseconds kEscapeDelay{25};
// The most bytes taken at once, so that a paste cannot hold up the screen.
constexpr int kMostBytesAtOnce = 4096;

void ChooseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  // The glyphs go out as UTF-8, which terminals of today read; in a locale
  // without it (a bare C locale, say) only ASCII could be shown.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string TerminalString(const char* capability) {
  const char* text = tigetstr(capability);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
  return text;
}

// What a signal handler writes to leave the terminal usable: cancel any
// escape sequence cut short, plain attributes, the normal cursor, the keypad
// in its normal mode, the terminal's own cursor shape, and the shell's screen
// back from the alternate screen.
std::string ResetBytes() {
  return "\x18" + TerminalString("sgr0") + TerminalString("cnorm") + TerminalString("rmkx") +
         CursorStyleResetBytes() + TerminalString("rmcup");
}

// Ctrl-S, Ctrl-Q, Ctrl-backslash, Ctrl-V and Ctrl-O reach the program as the keys
// they are (an unassigned key sounds the tones) instead of pausing the output,
// ending the process or quoting the next key; Ctrl-C and Ctrl-Z keep their
// signals. Saved as curses' program mode, so a resume after Ctrl-Z keeps it.
void MakeControlCharactersKeys() {
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0) def_prog_mode();
}

}  // namespace

bool TerminalSession::StandardStreamsAreTerminals() {
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

screen* TerminalSession::StartCurses() {
  ChooseUtf8Locale();
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) throw std::runtime_error("stdin is not a terminal");
  InstallTerminalRescue(modes);
  SCREEN* terminal = newterm(nullptr, stdout, stdin);
  if (terminal == nullptr) {
    RemoveTerminalRescue();
    throw std::runtime_error("the terminal type is not known to curses");
  }
  SetTerminalResetBytes(ResetBytes());
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Curses hands over the bytes as they come; the key decoder makes keys of
  // them. Curses' own decoding waits for the rest of any byte that is not
  // valid UTF-8, and reads Alt+X as two keys.
  keypad(stdscr, FALSE);
  MakeControlCharactersKeys();
  return terminal;
}

TerminalSession::TerminalSession(Console& console)
    : console_(console),
      keyboard_(*this),
      screen_(StartCurses()),
      decoder_(TerminfoKeySequences()) {
  first_frame_file_ = std::getenv("ZANDRIFT_BENCH_FIRST_FRAME");
  FollowTerminalSize();
}

TerminalSession::~TerminalSession() { Restore(); }

void TerminalSession::Restore() {
  if (screen_ == nullptr) return;
  // Curses has written everything out; the shape goes back before it leaves.
  WriteToTerminal(CursorStyleResetBytes());
  endwin();
  RemoveTerminalRescue();
  delscreen(screen_);
  screen_ = nullptr;
}

// Curses learns of a new size only from SIGWINCH and its KEY_RESIZE, which a
// quick shrink and grow while keys are queued can leave stale; the terminal
// itself always knows. Asked before every frame and every key, and curses is
// brought to that size when they differ.
void TerminalSession::FollowTerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resize_term(size.ws_row, size.ws_col);
  }
  if (LINES == known_rows_ && COLS == known_columns_) return;
  known_rows_ = LINES;
  known_columns_ = COLS;
  too_small_ = LINES < kScreenRows || COLS < kScreenColumns;
  renderer_.Invalidate();
}

void TerminalSession::Present() {
  if (screen_ == nullptr) return;
  FollowTerminalSize();
  if (TakeContinuedNotice()) renderer_.Invalidate();
  const bool ring = bell_pending_;
  bell_pending_ = false;
  if (too_small_) {
    renderer_.DrawTooSmall(COLS, LINES, ring);
    return;
  }
  renderer_.Draw(console_, ring);
  if (first_frame_file_ != nullptr) RecordFirstFrame();
}

void TerminalSession::RecordFirstFrame() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (std::FILE* file = std::fopen(first_frame_file_, "w")) {
    std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(file);
  }
  first_frame_file_ = nullptr;
}

void TerminalSession::TerminalKeyboard::DiscardTypeAhead(std::chrono::milliseconds pause) {
  session_.Present();
  std::this_thread::sleep_for(pause);
  session_.DropTypeAhead();
}

void TerminalSession::DropTypeAhead() {
  if (screen_ == nullptr) return;
  while (TakeTypedBytes()) decoder_.Clear();
  decoder_.Clear();
}

bool TerminalSession::TakeTypedBytes() {
  wtimeout(stdscr, 0);
  std::string bytes;
  bool resized = false;
  for (int n = 0; n < kMostBytesAtOnce; ++n) {
    const int c = wgetch(stdscr);
    if (c == ERR) break;
    if (c == KEY_RESIZE) {
      // The terminal may have redrawn or reflowed its screen.
      renderer_.Invalidate();
      resized = true;
      resize_unshown_ = true;
    } else if (c >= 0 && c <= 0xFF) {
      bytes.push_back(static_cast<char>(c));
    }
  }
  if (bytes.empty()) return resized;
  decoder_.Feed(bytes);
  last_byte_ = std::chrono::steady_clock::now();
  return true;
}

void TerminalSession::WaitForInput() {
  int timeout_ms = -1;
  if (decoder_.Pending()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        last_byte_ + kEscapeDelay - std::chrono::steady_clock::now());
    timeout_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }
  pollfd input{STDIN_FILENO, POLLIN, 0};
  // A signal (a resize among them) ends the wait early; the caller looks again.
  if (poll(&input, 1, timeout_ms) <= 0) return;
  // The terminal is gone: hung up, or its other end closed (reads give EIO).
  // Waiting on would only find it readable again at once, for ever.
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) EndForLostTerminal();
  if (TakeTypedBytes()) {
    empty_reads_ = 0;
  } else if (++empty_reads_ > 1) {
    // Readable without a byte to read: the end of the input, the terminal gone.
    EndForLostTerminal();
  }
}

std::string TerminalSession::ReadKey(bool wait) {
  if (screen_ == nullptr) return {};
  for (;;) {
    Present();
    TakeTypedBytes();
    // A new size is drawn before anything waits again.
    if (std::exchange(resize_unshown_, false)) continue;
    const bool delay_passed =
        decoder_.Pending() && std::chrono::steady_clock::now() >= last_byte_ + kEscapeDelay;
    if (std::optional<std::string> key = decoder_.Next(delay_passed)) {
      // Keys typed while the screen does not fit are dropped.
      FollowTerminalSize();
      if (too_small_) continue;
      return *key;
    }
    if (!wait) return {};
    WaitForInput();
  }
}

}  // namespace zd
