// What every command works with: the file system, standard output as a file
// and the stream for refusals and error reports.
#pragma once

#include <ostream>
#include <string_view>

#include "platform/file_system.h"

namespace zd {

struct CommandContext {
  FileSystem& files;
  OutputFile& standard_output;
  std::ostream& errors;
  // Chooses the default of formats meant for a person or for a program.
  bool standard_output_is_terminal = false;
  // The columns of that terminal, 0 when unknown: the width of a plot there.
  int terminal_columns = 0;
  // The user's character set has no room beyond ASCII: plots are drawn in it.
  bool ascii_only = false;
};

// The name of standard output as an output file.
constexpr std::string_view kStandardOutputName = "-";

// The exit status of a command that ran to its end.
constexpr int kExitSuccess = 0;
// The exit status of a refused command line: a bad option or value.
constexpr int kExitRefused = 2;

}  // namespace zd
