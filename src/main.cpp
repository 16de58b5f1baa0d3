// Start-up: with arguments the command line, without them the interactive
// program, which checks for a terminal, builds the platform and runs the menu
// loop, and restores the terminal on the way out. The interactive program
// works on the one program state created here.
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>

#include "cli/command_line.h"
#include "deck/program_state.h"
#include "platform/console.h"
#include "platform/posix_file_system.h"
#include "platform/standard_output.h"
#include "platform/terminal_session.h"
#include "platform/terminal_signals.h"
#include "platform/tone_output.h"
#include "screens/main_menu.h"
#include "screens/program_exit.h"
#include "screens/session.h"

namespace {

// Exit statuses of a start that fails and of a failure the program did not
// foresee; every other end is a ProgramExit with its own status.
constexpr int kNoTerminalStatus = 2;
constexpr int kInternalErrorStatus = 70;

int RunInteractive(zd::ProgramState& state) {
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

int RunCommand(int argc, char** argv) {
  // Before any output file exists, so that no signal can leave its temporary.
  zd::InstallTemporaryFileRescue();
  zd::PosixFileSystem files;
  zd::StandardOutput standard_output;
  zd::CommandContext context{files,
                             standard_output,
                             std::cerr,
                             zd::StandardOutputIsTerminal(),
                             zd::StandardOutputColumns(),
                             !zd::LocaleCharacterSetIsUtf8()};
  return zd::RunCommandLine(argc, argv, context);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return RunCommand(argc, argv);
  zd::ProgramState state;
  return RunInteractive(state);
}
