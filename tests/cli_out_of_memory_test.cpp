// A command that runs out of memory ends with error 7 and its one line,
// whatever it was doing: here the allocation fails while standard output is
// written.
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/posix_file_system.h"

namespace zd {
namespace {

class OutputWithoutMemory final : public OutputFile {
 public:
  void Write(std::string_view) override { throw std::bad_alloc(); }
  void Finish() override {}
  void Commit() override {}
};

TEST(CommandLineOutOfMemory, IsErrorSevenWithOneLine) {
  for (const std::vector<const char*>& argv :
       {std::vector<const char*>{"zandrift", "response", "-f", "b", "-n", "3", "--fc", "1MHz",
                                 "--format", "json"},
        std::vector<const char*>{"zandrift", "design", "-f", "t", "-n", "5", "-r", "0.5", "--fc",
                                 "1MHz"}}) {
    PosixFileSystem files;
    OutputWithoutMemory out;
    std::ostringstream errors;
    CommandContext context{files, out, errors};
    EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), context), 7) << argv[1];
    EXPECT_EQ(errors.str(), "zandrift: Out of memory (error 7)\n") << argv[1];
  }
}

}  // namespace
}  // namespace zd
