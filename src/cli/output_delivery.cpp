// Delivering output bytes, all of a command's outputs or none.
#include "cli/output_delivery.h"

#include <functional>
#include <memory>
#include <utility>

#include "cli/option_values.h"
#include "cli/refusal.h"
#include "platform/runtime_error.h"

namespace zd {

namespace {

// Standard input as a file to compare outputs with: the file or pipe the
// shell gave it, which an output named after it would be.
constexpr std::string_view kStandardInputName = "-";
constexpr const char* kStandardInputPath = "/dev/stdin";

// The destination as the error report names it.
std::string DestinationName(const std::string& destination) {
  if (destination == kStandardOutputName) return "standard output";
  if (destination.empty()) return "an empty file name";
  return destination;
}

bool ToStandardOutput(const CommandOutput& output) {
  return output.destination == kStandardOutputName;
}

// "--svg 'k.svg'", or the option alone for the text that goes to standard
// output without being named.
std::string Named(const std::string& option, const std::string& name) {
  return option.find(' ') != std::string::npos ? option : option + " " + Quoted(name);
}

// Runs one step of writing an output; a failure names the output.
void Writing(const std::string& destination, const std::function<void()>& step) {
  try {
    step();
  } catch (RuntimeError& error) {
    error.SetPlace("writing " + DestinationName(destination));
    throw;
  }
}

}  // namespace

void RefuseSharedTargets(CommandContext& context, const std::optional<CommandInput>& input,
                         const std::vector<CommandOutput>& outputs) {
  std::optional<std::string> input_key;
  if (input && !input->name.empty()) {
    input_key = context.files.Identity(
        input->name == kStandardInputName ? std::string(kStandardInputPath) : input->name);
  }
  std::vector<std::pair<const CommandOutput*, std::string>> earlier;
  for (const CommandOutput& output : outputs) {
    const std::string named = Named(output.option, output.destination);
    // An empty name is refused by the file system when it is written.
    if (output.destination.empty()) continue;
    const std::string key = ToStandardOutput(output) ? std::string(kStandardOutputName)
                                                     : context.files.Identity(output.destination);
    if (input_key && !ToStandardOutput(output) && key == *input_key) {
      const std::string read =
          input->name == kStandardInputName ? " (standard input)" : std::string();
      throw Refusal(named + " is the same file as the " + input->option + " " +
                    Quoted(input->name) + read + ": an output cannot replace what is read");
    }
    for (const auto& [other, other_key] : earlier) {
      if (other_key != key) continue;
      const std::string first = Named(other->option, other->destination);
      if (ToStandardOutput(output)) {
        throw Refusal(first + " and " + named +
                      " both write to standard output: only one output can go there");
      }
      throw Refusal(first + " and " + named +
                    " are the same file: each output needs a file of its own");
    }
    earlier.emplace_back(&output, key);
  }
}

void DeliverOutputs(CommandContext& context, const std::vector<CommandOutput>& outputs) {
  std::vector<std::pair<const CommandOutput*, std::unique_ptr<OutputFile>>> files;
  for (const CommandOutput& output : outputs) {
    if (ToStandardOutput(output)) continue;
    Writing(output.destination, [&] {
      std::unique_ptr<OutputFile> file = context.files.Create(output.destination);
      output.write(*file);
      file->Finish();
      files.emplace_back(&output, std::move(file));
    });
  }
  for (const CommandOutput& output : outputs) {
    if (!ToStandardOutput(output)) continue;
    Writing(output.destination, [&] {
      output.write(context.standard_output);
      context.standard_output.Commit();
    });
  }
  // Not a structured binding: clang 14 cannot capture one in the lambda.
  for (auto& written : files) {
    OutputFile& file = *written.second;
    Writing(written.first->destination, [&] { file.Commit(); });
  }
}

void DeliverOutput(CommandContext& context, const std::string& destination,
                   std::string_view bytes) {
  const std::vector<CommandOutput> outputs = {
      {"-o", destination, [bytes](OutputFile& out) { out.Write(bytes); }}};
  RefuseSharedTargets(context, std::nullopt, outputs);
  DeliverOutputs(context, outputs);
}

}  // namespace zd
