// The deck viewer on entries that are no regular file, in the real program:
// a FIFO would block the open and /dev/zero would never end, so both are
// refused at once with the numbered error of a directory.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

const std::string kMenuBar =
    " About_ZANDRIFT   Tech_Note    Butterworth    Tchebychev    Load_File    Quit";

struct OddDeck {
  const char* name;
  void (*make)(const std::filesystem::path& path);
};

class ViewerRefuses : public ::testing::TestWithParam<OddDeck> {};

TEST_P(ViewerRefuses, WithANumberedErrorAtOnceIdleAndRestoresTheTerminal) {
  ScratchDirectory work;
  GetParam().make(work.Path() / "ODD.CIR");
  TmuxSession tmux(ShellQuote(ZANDRIFT_BINARY), work.Path());
  ASSERT_TRUE(tmux.WaitForText(kMenuBar));
  const pid_t pid = tmux.ProgramPid();
  ASSERT_GT(pid, 0);
  tmux.SendText("l");
  ASSERT_TRUE(tmux.WaitForText("CIRCUIT FILE DIRECTORY"));
  tmux.SendText("ODD");
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("UNRECOVERABLE ERROR 75", 1s)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("Path/File access error in ShowCircuitDirectory")) << tmux.Capture();
  const long ticks = CpuTicks(pid);
  std::this_thread::sleep_for(600ms);
  EXPECT_LE(CpuTicks(pid) - ticks, 5) << "the program is busy";
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system"));
  tmux.SendText("k");
  EXPECT_EQ(tmux.WaitForExit(), std::optional<int>(75)) << tmux.Capture();
  EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ViewerRefuses,
    ::testing::Values(
        OddDeck{"Fifo", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        OddDeck{"LinkToDevZero",
                [](const std::filesystem::path& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zd::e2e
