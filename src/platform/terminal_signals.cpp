// Signal handlers that restore the terminal. Everything a handler touches is
// async-signal-safe: the saved termios, a fixed byte buffer, write(2),
// tcsetattr(3) and raise(3).
#include "platform/terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace zd {
namespace {

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                       SIGBUS, SIGFPE,  SIGILL, SIGABRT};

struct ResetBytes {
  char bytes[255];
  std::size_t length;
};

termios g_modes;
ResetBytes g_reset{};
std::array<struct sigaction, kEndingSignals.size()> g_previous_ending;
struct sigaction g_previous_continue;
struct sigaction g_previous_stop;
volatile sig_atomic_t g_continued = 0;

void RescueTerminal(int signal_number) {
  if (write(STDOUT_FILENO, g_reset.bytes, g_reset.length) < 0) {
    // Nothing more can be done for a terminal that cannot be written.
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &g_modes);
  // The handler was reset to the default on entry and the signal is not
  // blocked inside it (SA_RESETHAND, SA_NODEFER): this ends the process.
  raise(signal_number);
}

void NoteContinued(int) { g_continued = 1; }

}  // namespace

void InstallTerminalRescue(const termios& modes) {
  g_modes = modes;
  struct sigaction rescue {};
  rescue.sa_handler = RescueTerminal;
  sigemptyset(&rescue.sa_mask);
  rescue.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &rescue, &g_previous_ending[i]);
  }
  struct sigaction resume {};
  resume.sa_handler = NoteContinued;
  sigemptyset(&resume.sa_mask);
  resume.sa_flags = SA_RESTART;
  sigaction(SIGCONT, &resume, &g_previous_continue);
  // Curses installs its own Ctrl-Z handler, which would enter curses mode
  // again on resuming; it is kept only while curses runs.
  sigaction(SIGTSTP, nullptr, &g_previous_stop);
}

void SetTerminalResetBytes(std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), std::size(g_reset.bytes));
  std::copy_n(bytes.begin(), length, g_reset.bytes);
  g_reset.length = length;
}

void RemoveTerminalRescue() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &g_previous_ending[i], nullptr);
  }
  sigaction(SIGCONT, &g_previous_continue, nullptr);
  sigaction(SIGTSTP, &g_previous_stop, nullptr);
}

bool TakeContinuedNotice() {
  if (g_continued == 0) return false;
  g_continued = 0;
  return true;
}

}  // namespace zd
