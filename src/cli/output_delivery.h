// Where a command's finished output goes: standard output for "-", else a
// file created through the file system, which puts it in place only when it
// is whole (an earlier file of the name stays as it was otherwise).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_context.h"

namespace zd {

// A failure is thrown as the numbered RuntimeError, with the file named as
// its place.
void DeliverOutput(CommandContext& context, const std::string& destination, std::string_view bytes);
// The pieces one after the other, as one output.
void DeliverOutput(CommandContext& context, const std::string& destination,
                   const std::vector<std::string>& pieces);
// What `write` writes, as it goes: for output too long to hold whole.
// Standard output gets it at once; a file is still put in place only once
// `write` has returned.
void DeliverStreamedOutput(CommandContext& context, const std::string& destination,
                           const std::function<void(OutputFile&)>& write);

}  // namespace zd
