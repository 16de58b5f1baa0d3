// The application: its help and version, the registered commands, and the one
// place where refusals and numbered errors become messages and exit statuses.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_registry.h"
#include "cli/exit_status_help.h"
#include "cli/help_command.h"
#include "cli/help_formatter.h"
#include "cli/parse_refusal.h"
#include "cli/refusal.h"
#include "platform/error_messages.h"
#include "platform/program_identity.h"
#include "platform/runtime_error.h"

namespace zd {
namespace {

constexpr std::string_view kDescription =
    "LC ladder filter synthesis: Butterworth and Tchebychev low-pass, high-pass, band-pass and "
    "band-stop ladders, their PSpice decks, responses and yield. Without arguments the "
    "interactive program starts.";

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

// zandrift help [COMMAND]: the run of "zandrift COMMAND --help" (or "zandrift
// --help"), so that both give the same bytes.
int RunHelp(const CLI::App& app, const std::string& topic, const char* program,
            const std::vector<RegisteredCommand>& commands, CommandContext& context) {
  const std::vector<const CLI::App*> named =
      app.get_subcommands([&](const CLI::App* c) { return c->check_name(topic); });
  if (!topic.empty() && named.empty()) throw Refusal(UnknownCommandRefusal(topic, app, commands));
  std::vector<const char*> arguments = {program};
  if (!topic.empty()) arguments.push_back(topic.c_str());
  arguments.push_back("--help");
  return RunCommandLine(static_cast<int>(arguments.size()), arguments.data(), context);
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
  app.set_version_flag("--version", std::string(kProgramName) + " " + std::string(kProgramVersion));
  app.require_subcommand(1);
  // Every status any command can end with.
  app.footer(ExitStatusHelp({.reads_decks = true, .writes_files = true}));
  // Before the commands: each takes the application's formatter when added.
  app.formatter(std::make_shared<HelpFormatter>());
  const std::vector<RegisteredCommand> commands = AddAllCommands(app);
  const HelpCommand help = AddHelpCommand(app);
  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));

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
      throw Refusal(RefusalOf(error, app, arguments, commands));
    }
    if (const std::optional<std::string> refusal = MissingValueRefusal(app, arguments)) {
      throw Refusal(*refusal);
    }
    for (const RegisteredCommand& command : commands) {
      if (command.subcommand->parsed()) return command.run(context);
    }
    if (help.subcommand->parsed()) return RunHelp(app, *help.topic, argv[0], commands, context);
    throw Refusal("no command given");
  } catch (const Refusal& refusal) {
    context.errors << ProgramPrefix() << refusal.what() << '\n';
    return kExitRefused;
  } catch (const RuntimeError& error) {
    EndOnClosedPipe(error);
    return ReportError(error, context);
  } catch (const std::bad_alloc&) {
    // The memory a command holds is gone with the stack that unwound, so
    // the report can still be written.
    return ReportError(RuntimeError(ErrorNumber::kOutOfMemory), context);
  }
}

}  // namespace zd
