// The help texts of the command line: the program's and every command's end
// with the exit statuses, each naming only what applies to the command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_line_run.h"

namespace zd {
namespace {

using testing::RunCommandLine;

constexpr std::string_view kStatuses = "Exit status: 0 done, 2 a refused option";
constexpr std::string_view kFileError =
    "otherwise the number of the file error whose message is on stderr";
constexpr std::string_view kEarlierFile = "an earlier file of that name is then left as it was.";
constexpr std::string_view kDeckLine = " or deck line";

struct HelpCase {
  std::vector<std::string> args;
  bool writes_files;
  bool reads_decks;
};

TEST(CommandLineHelp, EveryHelpEndsWithTheExitStatuses) {
  const HelpCase cases[] = {
      {{"--help"}, true, true},
      {{"design", "--help"}, true, false},
      {{"response", "--help"}, true, true},
      {{"order", "--help"}, false, false},
  };
  for (const HelpCase& c : cases) {
    const std::string name = c.args.front();
    const auto run = RunCommandLine(c.args);
    ASSERT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_EQ(run.err, "");
    const std::size_t statuses = run.out.find(kStatuses);
    ASSERT_NE(statuses, std::string::npos) << name << ":\n" << run.out;
    // The footer is the end of the help, after every option.
    const std::string footer = run.out.substr(statuses);
    EXPECT_EQ(footer.find("\n  -"), std::string::npos) << name << ":\n" << footer;
    EXPECT_NE(footer.find(kFileError), std::string::npos) << name;
    EXPECT_EQ(footer.find(kEarlierFile) != std::string::npos, c.writes_files) << name;
    EXPECT_EQ(footer.find(kDeckLine) != std::string::npos, c.reads_decks) << name;
    for (std::size_t start = 0, end; (end = footer.find('\n', start)) != std::string::npos;
         start = end + 1) {
      EXPECT_LE(end - start, 80u) << name << ": " << footer;
    }
  }
}

}  // namespace
}  // namespace zd
