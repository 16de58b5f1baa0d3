// Signal handlers that restore the terminal and remove the temporary files.
// Everything a handler touches is async-signal-safe: the saved termios, a
// fixed byte buffer, the fixed slots of the pending temporary files, write(2),
// tcsetattr(3), unlink(2) and raise(3).
#include "platform/terminal_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "platform/pending_temporary_files.h"

namespace zd {
namespace {

// Every signal whose default action ends the process, with or without a core
// dump, but those that cannot be caught or that the file system ignores.
// The real-time signals, whose numbers are known only at run time, end it too.
// The faults come from the instruction that runs, never from outside; held
// back they would end the process at once without a rescue.
constexpr std::array kFaultSignals = {SIGILL, SIGTRAP, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};
constexpr std::array kFixedEndingSignals = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1,
    SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

struct ResetBytes {
  char bytes[255];
  std::size_t length;
};

termios g_modes;
ResetBytes g_reset{};
std::array<struct sigaction, NSIG> g_previous{};
std::array<bool, NSIG> g_installed{};
struct sigaction g_previous_continue;
struct sigaction g_previous_stop;
volatile sig_atomic_t g_continued = 0;

template <typename Visit>
void ForEachRescuedSignal(Visit visit) {
  for (int s : kFixedEndingSignals) visit(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) visit(s);
}

sigset_t RescuedSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  ForEachRescuedSignal([&](int s) { sigaddset(&set, s); });
  return set;
}

void RescueTemporaryFiles(int signal_number) {
  RemovePendingTemporaryFiles();
  // The handler was reset to the default on entry and this signal is not
  // blocked inside it (SA_RESETHAND, SA_NODEFER): this ends the process. The
  // other rescued signals stay blocked until then, so a second one cannot
  // interrupt the rescue half-way.
  raise(signal_number);
}

void PutTerminalBack() {
  if (write(STDOUT_FILENO, g_reset.bytes, g_reset.length) < 0) {
    // Nothing more can be done for a terminal that cannot be written.
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &g_modes);
}

void RescueTerminal(int signal_number) {
  PutTerminalBack();
  RescueTemporaryFiles(signal_number);
}

// Catches every rescued signal with the handler, but those the program was
// started with ignored (as under nohup): they cannot end it, and stay ignored.
void CatchRescuedSignals(void (*handler)(int)) {
  const sigset_t all_rescued = RescuedSignalSet();
  ForEachRescuedSignal([&](int s) {
    struct sigaction current {};
    sigaction(s, nullptr, &current);
    if (current.sa_handler == SIG_IGN) return;
    struct sigaction rescue {};
    rescue.sa_handler = handler;
    rescue.sa_mask = all_rescued;
    sigdelset(&rescue.sa_mask, s);
    rescue.sa_flags = SA_RESETHAND | SA_NODEFER;
    g_installed[static_cast<std::size_t>(s)] =
        sigaction(s, &rescue, &g_previous[static_cast<std::size_t>(s)]) == 0;
  });
}

void NoteContinued(int) { g_continued = 1; }

}  // namespace

bool IsRescuedSignal(int signal_number) {
  if (signal_number >= SIGRTMIN && signal_number <= SIGRTMAX) return true;
  return std::find(kFixedEndingSignals.begin(), kFixedEndingSignals.end(), signal_number) !=
         kFixedEndingSignals.end();
}

void InstallTerminalRescue(const termios& modes) {
  g_modes = modes;
  CatchRescuedSignals(RescueTerminal);
  struct sigaction resume {};
  resume.sa_handler = NoteContinued;
  sigemptyset(&resume.sa_mask);
  resume.sa_flags = SA_RESTART;
  sigaction(SIGCONT, &resume, &g_previous_continue);
  // Curses installs its own Ctrl-Z handler, which would enter curses mode
  // again on resuming; it is kept only while curses runs.
  sigaction(SIGTSTP, nullptr, &g_previous_stop);
}

void InstallTemporaryFileRescue() { CatchRescuedSignals(RescueTemporaryFiles); }

void EndForLostTerminal() {
  // Returns only when SIGHUP is ignored (or held back).
  raise(SIGHUP);
  PutTerminalBack();
  RemovePendingTemporaryFiles();
  // Nothing of the program is left to run: no key can reach it.
  _exit(kTerminalGoneStatus);
}

void SetTerminalResetBytes(std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), std::size(g_reset.bytes));
  std::copy_n(bytes.begin(), length, g_reset.bytes);
  g_reset.length = length;
}

void RemoveTerminalRescue() {
  ForEachRescuedSignal([](int s) {
    const auto i = static_cast<std::size_t>(s);
    if (!g_installed[i]) return;
    sigaction(s, &g_previous[i], nullptr);
    g_installed[i] = false;
  });
  sigaction(SIGCONT, &g_previous_continue, nullptr);
  sigaction(SIGTSTP, &g_previous_stop, nullptr);
}

bool TakeContinuedNotice() {
  if (g_continued == 0) return false;
  g_continued = 0;
  return true;
}

sigset_t SignalsFromOutside() {
  sigset_t set = RescuedSignalSet();
  for (int s : kFaultSignals) sigdelset(&set, s);
  return set;
}

EndingSignalsBlocked::EndingSignalsBlocked() {
  const sigset_t held = SignalsFromOutside();
  pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

EndingSignalsBlocked::~EndingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace zd
