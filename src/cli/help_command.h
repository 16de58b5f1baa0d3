// zandrift help [COMMAND]: the help of the program or of one command, for
// those who ask for help the way git and go are asked.
#pragma once

#include <memory>
#include <string>

namespace CLI {
class App;
}

namespace zd {

struct HelpCommand {
  CLI::App* subcommand = nullptr;
  // The command whose help is asked for; empty for the program's.
  std::shared_ptr<std::string> topic;
};

// Adds the help command to app, after the commands it gives the help of.
HelpCommand AddHelpCommand(CLI::App& app);

}  // namespace zd
