// Delivering output bytes.
#include "cli/output_delivery.h"

#include <functional>
#include <memory>

#include "platform/runtime_error.h"

namespace zd {

namespace {

// The destination as the error report names it.
std::string DestinationName(const std::string& destination) {
  if (destination == kStandardOutputName) return "standard output";
  if (destination.empty()) return "an empty file name";
  return destination;
}

void Deliver(CommandContext& context, const std::string& destination,
             const std::function<void(OutputFile&)>& write) {
  try {
    if (destination == kStandardOutputName) {
      write(context.standard_output);
      context.standard_output.Commit();
      return;
    }
    const std::unique_ptr<OutputFile> file = context.files.Create(destination);
    write(*file);
    file->Commit();
  } catch (RuntimeError& error) {
    error.SetPlace("writing " + DestinationName(destination));
    throw;
  }
}

}  // namespace

void DeliverOutput(CommandContext& context, const std::string& destination,
                   std::string_view bytes) {
  Deliver(context, destination, [&](OutputFile& out) { out.Write(bytes); });
}

void DeliverOutput(CommandContext& context, const std::string& destination,
                   const std::vector<std::string>& pieces) {
  Deliver(context, destination, [&](OutputFile& out) {
    for (const std::string& piece : pieces) out.Write(piece);
  });
}

void DeliverStreamedOutput(CommandContext& context, const std::string& destination,
                           const std::function<void(OutputFile&)>& write) {
  Deliver(context, destination, write);
}

}  // namespace zd
