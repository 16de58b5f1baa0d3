// The application: its help and version, the registered commands, and the one
// place where refusals and numbered errors become messages and exit statuses.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>
#include <string>

#include "cli/command_registry.h"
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

// Before a command is reached, the first argument is what is wrong: neither
// an option of the program nor a command. It is named, with the commands.
std::string RefusalOf(const CLI::ParseError& error, int argc, const char* const* argv,
                      const std::vector<RegisteredCommand>& commands) {
  const bool any_parsed = std::any_of(commands.begin(), commands.end(), [](const auto& c) {
    return c.subcommand->parsed();
  });
  if (any_parsed || argc < 2) return error.what();
  std::string names;
  for (const RegisteredCommand& c : commands) {
    names += (names.empty() ? "" : ", ") + c.subcommand->get_name();
  }
  const std::string first = argv[1];
  return "'" + first + (first.starts_with('-') ? "' is not an option" : "' is not a command") +
         "; the commands are " + names;
}

int ReportError(const RuntimeError& error, CommandContext& context) {
  context.errors << ProgramPrefix() << StandardErrorMessage(error.Number());
  if (!error.Place().empty()) context.errors << ' ' << error.Place();
  // The error number is also the exit status.
  const int number = ToInt(error.Number());
  context.errors << " (error " << number << ")\n";
  return number;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, CommandContext& context) {
  CLI::App app{std::string(kDescription), std::string(kProgramName)};
  app.set_version_flag("--version",
                       std::string(kProgramName) + " " + std::string(kProgramVersion));
  app.require_subcommand(1);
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
      throw Refusal(RefusalOf(error, argc, argv, commands));
    }
    for (const RegisteredCommand& command : commands) {
      if (command.subcommand->parsed()) return command.run(context);
    }
    throw Refusal("no command given");
  } catch (const Refusal& refusal) {
    context.errors << ProgramPrefix() << refusal.what() << '\n';
    return kExitRefused;
  } catch (const RuntimeError& error) {
    return ReportError(error, context);
  }
}

}  // namespace zd
