// Putting the terminal back when a signal ends the process (interrupt,
// termination, hang-up or a crash), and noticing when a stopped process is
// continued, so that the screen can be painted afresh.
#pragma once

#include <termios.h>

#include <string_view>

namespace zd {

// Saves the modes to restore and catches SIGINT, SIGTERM, SIGHUP, SIGSEGV,
// SIGBUS, SIGFPE, SIGILL and SIGABRT, and SIGCONT. A caught ending signal
// writes the reset bytes, restores the modes and then takes the signal's
// default action, so the process ends exactly as it would have uncaught.
// Installed before curses starts, so that curses leaves these signals alone.
void InstallTerminalRescue(const termios& modes);
// The bytes that put the terminal's display back in order; at most 255 are
// kept. Known only once curses has read the terminal's description.
void SetTerminalResetBytes(std::string_view bytes);
// The earlier handlers come back, SIGTSTP's included (curses replaces it).
void RemoveTerminalRescue();
// True once after each SIGCONT.
bool TakeContinuedNotice();

}  // namespace zd
