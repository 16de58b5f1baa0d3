// `zandrift completion bash|zsh|fish`: the shell's completion script of the
// commands and options as registered. Hidden from the help: the build runs
// it to make the scripts `make install` puts in place.
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/command_registry.h"
#include "cli/completion_model.h"
#include "cli/completion_scripts.h"
#include "cli/option_values.h"
#include "cli/output_delivery.h"

namespace zd {
namespace {

inline constexpr auto kShellNames = std::to_array<NamedValue<CompletionShell>>({
    {"bash", CompletionShell::kBash},
    {"zsh", CompletionShell::kZsh},
    {"fish", CompletionShell::kFish},
});

}  // namespace

RegisteredCommand AddCompletionCommand(CLI::App& app) {
  auto shell = std::make_shared<std::string>();
  CLI::App* completion = app.add_subcommand(
      "completion", "Write the completion script of SHELL (bash, zsh or fish) on standard output.");
  completion->group("");
  completion->add_option("SHELL", *shell, NamesOf(kShellNames, NameList::kHelp))->required();
  auto output = std::make_shared<std::string>(kStandardOutputName);
  completion->add_option("-o,--output", *output, "output file; - is standard output")
      ->type_name("FILE");
  const CLI::App* root = &app;
  return {completion, [shell, output, root](CommandContext& context) {
            const CompletionShell chosen = ParseName("SHELL", *shell, kShellNames);
            DeliverOutput(context, *output, CompletionScript(ReadCompletionModel(*root), chosen));
            return kExitSuccess;
          }};
}

}  // namespace zd
