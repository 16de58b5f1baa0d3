// The registration of the listed commands.
#include "cli/command_registry.h"

namespace zd {

std::vector<RegisteredCommand> AddAllCommands(CLI::App& app) {
  std::vector<RegisteredCommand> commands;
#define ZANDRIFT_COMMAND(name, adder) commands.push_back(adder(app));
#include "cli/command_list.h"
#undef ZANDRIFT_COMMAND
  return commands;
}

}  // namespace zd
