// The real program's response of a million points under a limit of its
// address space: every format completes in a fraction of the memory the
// points would take held whole, and a limit too small for them ends with
// the out-of-memory error, one line on stderr and nothing on stdout.
#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

constexpr const char* kMillionPoints = "response -f b -n 13 --fc 1MHz --points 1000000";
// 200 MB: a million analysed points alone take 48 MB, their JSON 250 MB.
constexpr int kRoomyLimitKb = 200000;
// 14 MB: the program starts and answers a small request, but a million
// frequencies alone take 8 MB beside the program's own.
constexpr int kTightLimitKb = 14000;

// The program under a limit of its address space (ulimit -v, in KB), its
// stdout piped into `filter`, then what it wrote on stderr.
ShellResult RunLimited(int limit_kb, const std::string& arguments, const std::string& filter) {
  ScratchDirectory work;
  const std::string errors = ShellQuote((work.Path() / "stderr").string());
  return RunShell("(ulimit -v " + std::to_string(limit_kb) + " && exec " +
                  ShellQuote(ZANDRIFT_BINARY) + " " + arguments + " </dev/null 2>" + errors +
                  ") | " + filter + "; cat " + errors);
}

// The number of lines and the start of the last one.
constexpr const char* kLinesAndLast =
    "awk '{ last = $0 } END { print NR; print substr(last, 1, 12) }'";

TEST(ResponseMemory, AMillionPointsInEveryFormatUnderALimit) {
  // Lines of each format: the JSON has a line for each brace and member
  // (two braces and six members a point, thirteen readout members); the
  // CSV its header and four '#' readout lines; the table its title, an
  // empty line, the headings, an empty line and the four readout lines,
  // the last of them the group delay.
  const struct {
    const char* format;
    long lines;
    const char* last;
  } cases[] = {
      {"json", 2 + 8 * 1000000L + 2 + 13 + 2, "}"},
      {"csv", 1 + 1000000L + 4, "# group dela"},
      {"table", 3 + 1000000L + 1 + 4, "group delay "},
  };
  for (const auto& c : cases) {
    const ShellResult run = RunLimited(
        kRoomyLimitKb, std::string(kMillionPoints) + " --format " + c.format, kLinesAndLast);
    EXPECT_EQ(run.status, 0) << c.format;
    EXPECT_EQ(run.output, std::to_string(c.lines) + "\n" + c.last + "\n") << c.format;
  }
}

TEST(ResponseMemory, TooLittleMemoryIsErrorSevenWithNothingWritten) {
  // The limit itself leaves room for the program and a small response:
  // the header, three rows and four readout lines.
  const ShellResult small =
      RunLimited(kTightLimitKb, "response -f b -n 3 --fc 1MHz --points 3 --format csv", "wc -l");
  EXPECT_EQ(small.output, "8\n");
  const ShellResult run =
      RunLimited(kTightLimitKb, std::string(kMillionPoints) + " --format json", "wc -c");
  EXPECT_EQ(run.output, "0\nzandrift: Out of memory (error 7)\n");
  const ShellResult status =
      RunShell("ulimit -v " + std::to_string(kTightLimitKb) + " && " + ShellQuote(ZANDRIFT_BINARY) +
               " " + kMillionPoints + " --format json >/dev/null 2>&1; echo $?");
  EXPECT_EQ(status.output, "7\n");
}

}  // namespace
}  // namespace zd::e2e
