// Putting things back when a signal ends the process (interrupt, termination,
// hang-up, a timer, a user signal, a crash, ...): the terminal's modes and
// display, and the temporary files of saves and outputs in progress. Also noticing when a
// stopped process is continued, so that the screen can be painted afresh.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace zd {

// True for the signals the rescue catches: every signal whose default action
// ends the process, but SIGKILL and SIGSTOP, which cannot be caught, and
// SIGPIPE and SIGXFSZ, which the file system ignores so that a write into a
// pipe without a reader or beyond the file-size limit is a numbered error.
bool IsRescuedSignal(int signal_number);

// Saves the modes to restore and catches every rescued signal, and SIGCONT.
// A caught ending signal writes the reset bytes, restores the modes, removes
// the pending temporary files and then takes the signal's default action, so
// the process ends exactly as it would have uncaught. Installed before curses
// starts, so that curses leaves these signals alone.
void InstallTerminalRescue(const termios& modes);
// For the command line, which leaves the terminal as it found it: a caught
// ending signal removes the pending temporary files of the outputs being
// written and then takes the signal's default action, so the shell still
// sees the signal. Signals ignored at the start stay ignored.
void InstallTemporaryFileRescue();
// The exit status of a process whose terminal went away while SIGHUP was
// ignored: 128 + SIGHUP, the status a shell reports for a hang-up.
constexpr int kTerminalGoneStatus = 128 + SIGHUP;
// Ends the process for a terminal that has gone (its input at an end, hung up
// or failing). A hang-up the rescue catches ends it by SIGHUP after the
// rescue; where SIGHUP is ignored, the same rescue is done here (what can
// still reach the terminal, the pending temporary files) and the process
// exits with kTerminalGoneStatus, since no key can ever come again.
[[noreturn]] void EndForLostTerminal();
// The bytes that put the terminal's display back in order; at most 255 are
// kept. Known only once curses has read the terminal's description.
void SetTerminalResetBytes(std::string_view bytes);
// The earlier handlers come back, SIGTSTP's included (curses replaces it).
void RemoveTerminalRescue();
// True once after each SIGCONT.
bool TakeContinuedNotice();

// The rescued signals that another process sends (all but the faults of the
// running code); a worker thread starts with them blocked so that they reach
// the main thread, where EndingSignalsBlocked can hold them back.
sigset_t SignalsFromOutside();

// Holds the signals from outside back in the calling thread for its lifetime,
// for a step that a handler must see either not begun or complete.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked();
  ~EndingSignalsBlocked();
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace zd
