// The application: its help and version, the registered commands, and the one
// place where refusals and numbered errors become messages and exit statuses.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <span>
#include <sstream>
#include <string>

#include "cli/command_registry.h"
#include "cli/exit_status_help.h"
#include "cli/refusal.h"
#include "platform/error_messages.h"
#include "platform/program_identity.h"
#include "platform/runtime_error.h"

namespace zd {
namespace {

constexpr std::string_view kDescription =
    "Lowpass filter synthesis: Butterworth and Tchebychev LC ladders and their "
    "PSpice decks. Without arguments the interactive program starts.";

std::string ProgramPrefix() { return std::string(kProgramName) + ": "; }

// The text of --help or --version, written like any other output.
int WriteRequestedText(CLI::App& app, const CLI::ParseError& request, CommandContext& context) {
  std::ostringstream text;
  std::ostringstream unused;
  app.exit(request, text, unused);
  context.standard_output.Write(text.str());
  context.standard_output.Commit();
  return kExitSuccess;
}

constexpr std::string_view kPositionalMark = "--";

// The first argument that CLI11 set aside as not its own: neither an option
// nor an expected value. CLI11 looks for missing required options before it
// complains about these, but the stray argument is what the user got wrong
// (a misspelt option leaves its option missing), so it is reported first.
std::optional<std::string> FirstUnexpected(const CLI::App& app) {
  for (const std::string& argument : app.remaining()) {
    if (argument != kPositionalMark) return argument;
  }
  return std::nullopt;
}

std::string CommandNames(const std::vector<RegisteredCommand>& commands) {
  std::string names;
  for (const RegisteredCommand& c : commands) {
    names += (names.empty() ? "" : ", ") + c.subcommand->get_name();
  }
  return names;
}

// What a command takes besides its options, for the refusal of an extra
// argument: "options only" or its FILE.
std::string PositionalsOf(const CLI::App& command) {
  std::string names;
  for (const CLI::Option* option :
       command.get_options([](const CLI::Option* o) { return o->get_positional(); })) {
    names += (names.empty() ? "one " : " and one ") + option->get_name();
  }
  return names.empty() ? "options only" : names + " besides its options";
}

// Where text first stands on the command line, the program name at 0.
std::ptrdiff_t PositionOf(std::span<const char* const> argv, std::string_view text) {
  return std::find(argv.begin(), argv.end(), text) - argv.begin();
}

std::string RefusalOf(const CLI::ParseError& error, const CLI::App& app,
                      std::span<const char* const> argv,
                      const std::vector<RegisteredCommand>& commands) {
  const auto chosen =
      std::find_if(commands.begin(), commands.end(),
                   [](const RegisteredCommand& c) { return c.subcommand->parsed(); });
  // Before the command: neither an option of the program nor a command.
  // After "--" a command without a FILE leaves its extras to the program, so
  // these are told apart by where they stand.
  const std::optional<std::string> program_extra = FirstUnexpected(app);
  if (program_extra &&
      (chosen == commands.end() ||
       PositionOf(argv, *program_extra) < PositionOf(argv, chosen->subcommand->get_name()))) {
    const std::string& first = *program_extra;
    return "'" + first + (first.starts_with('-') ? "' is not an option" : "' is not a command") +
           "; the commands are " + CommandNames(commands);
  }
  if (chosen == commands.end()) return error.what();
  const CLI::App& command = *chosen->subcommand;
  std::optional<std::string> extra = FirstUnexpected(command);
  if (!extra) extra = program_extra;
  if (!extra) return error.what();
  const std::string& name = command.get_name();
  if (extra->starts_with('-')) return "'" + *extra + "' is not an option of " + name;
  return "'" + *extra + "' is not expected: " + name + " takes " + PositionalsOf(command);
}

// The program's message and number, then the system's reason (the program's
// own for a refusal no errno describes):
// "zandrift: Path not found writing nodir/X.CIR (error 76: No such file or directory)".
int ReportError(const RuntimeError& error, CommandContext& context) {
  context.errors << ProgramPrefix() << StandardErrorMessage(error.Number());
  if (!error.Place().empty()) context.errors << ' ' << error.Place();
  // The error number is also the exit status.
  const int number = ToInt(error.Number());
  context.errors << " (error " << number;
  if (!error.Reason().empty()) {
    context.errors << ": " << error.Reason();
  } else if (error.SystemError() != 0) {
    context.errors << ": " << std::strerror(error.SystemError());
  }
  context.errors << ")\n";
  return number;
}

// A reader that closed its pipe wants no more: the command ends as a
// program without a handler for SIGPIPE ends (git, grep, jq), quietly and
// with the status a shell shows for the signal. By now the command's
// outputs are unwound and their temporaries removed.
void EndOnClosedPipe(const RuntimeError& error) {
  if (error.SystemError() != EPIPE) return;
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_UNBLOCK, &pipe_signal, nullptr);
  std::raise(SIGPIPE);
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, CommandContext& context) {
  CLI::App app{std::string(kDescription), std::string(kProgramName)};
  app.set_version_flag("--version",
                       std::string(kProgramName) + " " + std::string(kProgramVersion));
  app.require_subcommand(1);
  // Every status any command can end with.
  app.footer(ExitStatusHelp({.reads_decks = true, .writes_files = true}));
  const std::vector<RegisteredCommand> commands = AddAllCommands(app);

  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::CallForHelp& request) {
      return WriteRequestedText(app, request, context);
    } catch (const CLI::CallForAllHelp& request) {
      return WriteRequestedText(app, request, context);
    } catch (const CLI::CallForVersion& request) {
      return WriteRequestedText(app, request, context);
    } catch (const CLI::ParseError& error) {
      throw Refusal(
          RefusalOf(error, app, std::span(argv, static_cast<std::size_t>(argc)), commands));
    }
    for (const RegisteredCommand& command : commands) {
      if (command.subcommand->parsed()) return command.run(context);
    }
    throw Refusal("no command given");
  } catch (const Refusal& refusal) {
    context.errors << ProgramPrefix() << refusal.what() << '\n';
    return kExitRefused;
  } catch (const RuntimeError& error) {
    EndOnClosedPipe(error);
    return ReportError(error, context);
  }
}

}  // namespace zd
