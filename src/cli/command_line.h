// The command line: zandrift COMMAND OPTIONS, zandrift --help and --version.
#pragma once

#include "cli/command_context.h"

namespace zd {

// Parses the arguments, runs the chosen command and returns the exit status:
// 0 when done, 2 for a refused command line (one line on the error stream),
// the error number for a file or device error (its message on the error
// stream). Nothing reaches standard output or a file before the command line
// is accepted.
int RunCommandLine(int argc, const char* const* argv, CommandContext& context);

}  // namespace zd
