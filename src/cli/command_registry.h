// How a command joins the command line: its file defines one function that
// adds the subcommand and its options to the application and returns the
// action to run when the subcommand is chosen. The list of them is
// command_list.h, so adding a command touches one line there.
#pragma once

#include <functional>
#include <vector>

#include "cli/command_context.h"

namespace CLI {
class App;
}

namespace zd {

struct RegisteredCommand {
  CLI::App* subcommand = nullptr;
  // Runs the command after its options were parsed; returns the exit status.
  std::function<int(CommandContext&)> run;
};

#define ZANDRIFT_COMMAND(name, adder) RegisteredCommand adder(CLI::App& app);
#include "cli/command_list.h"
#undef ZANDRIFT_COMMAND

// Every command of command_list.h, added to app in the list's order.
std::vector<RegisteredCommand> AddAllCommands(CLI::App& app);

}  // namespace zd
