// Starting and ending curses, following the terminal's size, and reading keys.
#include "platform/terminal_session.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "platform/key_decoding.h"
#include "platform/terminal_signals.h"

namespace zd {
namespace {

// Long enough for the bytes of a key sequence to arrive together, short
// enough that Escape on its own feels immediate.
constexpr int kEscapeDelayMilliseconds = 25;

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
// in its normal mode, and the shell's screen back from the alternate screen.
std::string ResetBytes() {
  return "\x18" + TerminalString("sgr0") + TerminalString("cnorm") + TerminalString("rmkx") +
         TerminalString("rmcup");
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
  set_escdelay(kEscapeDelayMilliseconds);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  MakeControlCharactersKeys();
  return terminal;
}

TerminalSession::TerminalSession(Console& console)
    : console_(console), keyboard_(*this), screen_(StartCurses()) {
  first_frame_file_ = std::getenv("ZANDRIFT_BENCH_FIRST_FRAME");
  FollowTerminalSize();
}

TerminalSession::~TerminalSession() { Restore(); }

void TerminalSession::Restore() {
  if (screen_ == nullptr) return;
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
  while (!Poll().empty()) {
  }
}

std::string TerminalSession::ReadKey(bool wait) {
  if (screen_ == nullptr) return {};
  for (;;) {
    Present();
    wtimeout(stdscr, wait ? -1 : 0);
    wint_t ch = 0;
    const int status = wget_wch(stdscr, &ch);
    if (status == ERR) {
      if (!wait) return {};
      // A blocking read ends without a key when a signal interrupts it, or
      // when the terminal has gone away; the latter ends the program.
      pollfd input{STDIN_FILENO, POLLIN, 0};
      if (poll(&input, 1, -1) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        raise(SIGHUP);
      }
      continue;
    }
    if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
      // The terminal may have redrawn or reflowed its screen.
      renderer_.Invalidate();
      continue;
    }
    // Keys typed while the screen does not fit are dropped.
    FollowTerminalSize();
    if (too_small_) continue;
    std::string key = DecodeCursesKey(status, ch);
    if (!key.empty()) return key;
  }
}

}  // namespace zd
