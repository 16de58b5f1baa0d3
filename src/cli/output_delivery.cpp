// Delivering output bytes.
#include "cli/output_delivery.h"

#include <memory>

#include "platform/runtime_error.h"

namespace zd {

void DeliverOutput(CommandContext& context, const std::string& destination,
                   std::string_view bytes) {
  try {
    if (destination == kStandardOutputName) {
      context.standard_output.Write(bytes);
      context.standard_output.Commit();
      return;
    }
    const std::unique_ptr<OutputFile> file = context.files.Create(destination);
    file->Write(bytes);
    file->Commit();
  } catch (RuntimeError& error) {
    error.SetPlace("writing " + (destination == kStandardOutputName ? std::string("standard output")
                                                                   : destination));
    throw;
  }
}

}  // namespace zd
