// The cursor's shape in the real program: a steady block (Ss with 2) while
// it runs, Se again after Q and after an ending signal. The terminal is
// xterm-256color with an Se of its own (ESC [ 0 SP q, the default shape; the
// stock entry's Se is the steady block itself), compiled into a private
// terminfo directory; the bytes are read from a typescript of everything the
// program wrote.
#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "e2e/main_menu_bar.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

const std::string kSteadyBlock = "\x1b[2 q";
const std::string kDefaultShape = "\x1b[0 q";

// A terminfo directory holding the test's terminal type.
std::filesystem::path CompiledTerminal(const std::filesystem::path& directory) {
  const auto source = directory / "zdtest.src";
  std::ofstream(source) << "zdtest|xterm-256color with the default shape as Se,\n"
                        << "\tSe=\\E[0 q, use=xterm-256color,\n";
  const auto terminfo = directory / "terminfo";
  const ShellResult compiled = RunShell("tic -x -o " + ShellQuote(terminfo.string()) + " " +
                                        ShellQuote(source.string()) + " 2>&1");
  if (compiled.status != 0) throw std::runtime_error("tic failed: " + compiled.output);
  return terminfo;
}

class RecordedProgram {
 public:
  RecordedProgram()
      : terminfo(CompiledTerminal(work.Path())),
        tmux("env TERMINFO=" + ShellQuote(terminfo.string()) + " TERM=zdtest script -q -f -c " +
                 ShellQuote("echo $$ > " + ShellQuote((work.Path() / "pid").string()) + "; exec " +
                            ShellQuote(ZANDRIFT_BINARY)) +
                 " " + ShellQuote(typescript().string()),
             work.Path()) {}

  std::filesystem::path typescript() const { return work.Path() / "typescript"; }
  // The program's own pid, written by the shell that execs it.
  pid_t Pid() const {
    const auto file = work.Path() / "pid";
    if (!TmuxSession::WaitUntil([&] { return std::filesystem::file_size(file) > 0; }, 5s))
      return -1;
    return static_cast<pid_t>(std::stol(ReadWholeFile(file)));
  }

  ScratchDirectory work;
  std::filesystem::path terminfo;
  TmuxSession tmux;
};

void ExpectBlockThenDefault(const std::string& written) {
  const auto block = written.find(kSteadyBlock);
  ASSERT_NE(block, std::string::npos) << "no steady block was set";
  const auto reset = written.rfind(kDefaultShape);
  ASSERT_NE(reset, std::string::npos) << "the shape was not reset";
  EXPECT_GT(reset, written.rfind(kSteadyBlock)) << "the block was set again after the reset";
}

TEST(CursorStyle, SteadyBlockWhileRunningAndTheDefaultAfterQ) {
  RecordedProgram program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar)) << program.tmux.Capture();
  program.tmux.SendText("q");
  ASSERT_TRUE(program.tmux.WaitForExit().has_value());
  ExpectBlockThenDefault(ReadWholeFile(program.typescript()));
}

TEST(CursorStyle, TheDefaultShapeComesBackAfterAnEndingSignal) {
  RecordedProgram program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar)) << program.tmux.Capture();
  const pid_t pid = program.Pid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(program.tmux.WaitForExit().has_value());
  ExpectBlockThenDefault(ReadWholeFile(program.typescript()));
}

}  // namespace
}  // namespace zd::e2e
