// The default format of `zandrift response` follows standard output: the
// plot on a terminal (a pty from script(1)), the table into a pipe.
#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

TEST(ResponseDefaultFormat, PlotOnATerminalTableIntoAPipe) {
  ASSERT_EQ(RunShell("command -v script >/dev/null").status, 0) << "script is not installed";
  const std::string command = ShellQuote(ZANDRIFT_BINARY) + " response -f b -n 3 --fc 1MHz";
  const ShellResult terminal = RunShell("script -qec " + ShellQuote(command) + " /dev/null");
  ASSERT_EQ(terminal.status, 0) << terminal.output;
  EXPECT_NE(terminal.output.find("\xE2\x96\x80"), std::string::npos) << terminal.output;  // ▀
  EXPECT_EQ(terminal.output.find("return loss dB"), std::string::npos);

  const ShellResult pipe = RunShell(command + " | cat");
  ASSERT_EQ(pipe.status, 0) << pipe.output;
  EXPECT_NE(pipe.output.find("return loss dB"), std::string::npos) << pipe.output;
  EXPECT_EQ(pipe.output.find("\xE2\x96\x80"), std::string::npos);
}

}  // namespace
}  // namespace zd::e2e
