// The command line run in-process on the real file system of the working
// directory, with standard output and the error stream collected.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/posix_file_system.h"

namespace zd::testing {

class CollectedOutput final : public OutputFile {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  void Finish() override {}
  void Commit() override {}
  std::string text;
};

struct CommandLineRun {
  int status = -1;
  std::string out;
  std::string err;
};

// What the shell gives the command line: standard output on a terminal of
// some width, and the user's character set.
struct ShellSettings {
  bool terminal = false;
  int columns = 0;
  bool ascii_only = false;
};

// args without the program name.
inline CommandLineRun RunCommandLine(const std::vector<std::string>& args,
                                     const ShellSettings& shell = {}) {
  std::vector<const char*> argv = {"zandrift"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  PosixFileSystem files;
  CollectedOutput out;
  std::ostringstream err;
  CommandContext context{files, out, err, shell.terminal, shell.columns, shell.ascii_only};
  CommandLineRun run;
  run.status = zd::RunCommandLine(static_cast<int>(argv.size()), argv.data(), context);
  run.out = out.text;
  run.err = err.str();
  return run;
}

}  // namespace zd::testing
