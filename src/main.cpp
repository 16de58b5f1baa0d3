// Start-up: checks for a terminal, builds the platform and the program state,
// runs the menu loop, and restores the terminal on the way out.
#include <cstdio>
#include <exception>
#include <optional>

#include "platform/console.h"
#include "platform/posix_file_system.h"
#include "platform/terminal_session.h"
#include "platform/tone_output.h"
#include "screens/main_menu.h"
#include "screens/program_exit.h"
#include "screens/program_state.h"
#include "screens/session.h"

namespace {

// Exit statuses of a start that fails and of a failure the program did not
// foresee; every other end is a ProgramExit with its own status.
constexpr int kNoTerminalStatus = 2;
constexpr int kInternalErrorStatus = 70;

}  // namespace

int main() {
  using namespace zd;
  if (!TerminalSession::StandardStreamsAreTerminals()) {
    std::fputs("zandrift: an interactive terminal is needed on stdin and stdout\n", stderr);
    return kNoTerminalStatus;
  }
  ProgramExit exit_with;
  {
    Console console;
    std::optional<TerminalSession> terminal;
    try {
      terminal.emplace(console);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zandrift: the terminal cannot be used: %s\n", e.what());
      return kNoTerminalStatus;
    }
    auto tones = MakeToneGenerator(*terminal);
    PosixFileSystem files;
    ProgramState state;
    Session session(console, terminal->Keys(), *tones, files, state);
    try {
      RunProgram(session);
    } catch (const ProgramExit& stop) {
      exit_with = stop;
    } catch (const std::exception& e) {
      exit_with =
          ProgramExit(kInternalErrorStatus, std::string("zandrift: internal error: ") + e.what());
    }
    terminal->Present();
    terminal->Restore();
  }
  if (!exit_with.farewell.empty()) std::printf("%s\n", exit_with.farewell.c_str());
  if (!exit_with.message.empty()) std::fprintf(stderr, "%s\n", exit_with.message.c_str());
  return exit_with.status;
}
