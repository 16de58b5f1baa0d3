// Where a command's finished outputs go: standard output for "-", else files
// created through the file system. Every output of a command is made whole
// before any of them replaces a file, so that a command that fails leaves
// every earlier file of its names as it was; and no output may be the file
// the command reads or the file of another output.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_context.h"

namespace zd {

// What writes an output's bytes, as it goes: output too long to hold whole
// is written a block at a time.
using OutputWriter = std::function<void(OutputFile&)>;

// One output: the option that names it as the refusals show it ("--svg"),
// its destination ("-" for standard output) and what writes its bytes.
struct CommandOutput {
  std::string option;
  std::string destination;
  OutputWriter write;
};

// The file a command reads: the option or argument that names it and the
// name as typed ("-" for standard input).
struct CommandInput {
  std::string option;
  std::string name;
};

// Throws a Refusal when two outputs go to standard output, or an output is
// the input or the file of another output (the same name once resolved, or
// another name of the same file). Nothing is opened for it.
void RefuseSharedTargets(CommandContext& context, const std::optional<CommandInput>& input,
                         const std::vector<CommandOutput>& outputs);

// Writes every file output to its temporary and finishes it (in the order
// given), then standard output, and only then puts the files in place. A failure is thrown as the
// numbered RuntimeError with the output named as its place, and leaves the
// files of every output as they were.
void DeliverOutputs(CommandContext& context, const std::vector<CommandOutput>& outputs);

// One output to a destination, refused as DeliverOutputs does.
void DeliverOutput(CommandContext& context, const std::string& destination, std::string_view bytes);

}  // namespace zd
