// The help command's entry in the program's list of commands.
#include "cli/help_command.h"

#include <CLI/CLI.hpp>

#include "cli/exit_status_help.h"

namespace zd {

HelpCommand AddHelpCommand(CLI::App& app) {
  HelpCommand help{nullptr, std::make_shared<std::string>()};
  help.subcommand = app.add_subcommand(
      "help", "This list, or the options of one COMMAND: help design is design --help.");
  help.subcommand->footer(ExitStatusHelp({}));
  help.subcommand->add_option("COMMAND", *help.topic, "the command whose options to show");
  return help;
}

}  // namespace zd
