// Saves interrupted by signals in the real program: whatever moment a signal
// comes, no temporary file is left beside the deck and an earlier deck of the
// name is either untouched or replaced by the complete new one.
#include <signal.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "e2e/design_keys.h"
#include "e2e/main_menu_bar.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

const std::string kEarlierDeck = "EARLIER DECK\r\n.END\r\n";
// Far below the size of a deck, far above the earlier one.
const std::string kFileSizeLimit = "prlimit --fsize=100 ";

using testing::TempDirectory;

// The deck an uninterrupted save writes.
std::string CompleteDeck() {
  ScratchDirectory work;
  TmuxSession tmux(ShellQuote(ZANDRIFT_BINARY), work.Path());
  if (!tmux.WaitForText(kMenuBar)) return {};
  SaveDesignAs(tmux, "KEEP");
  const auto deck = work.Path() / "KEEP.CIR";
  TmuxSession::WaitUntil([&] { return std::filesystem::exists(deck); }, 5s);
  kill(tmux.ProgramPid(), SIGTERM);
  tmux.WaitForExit();
  return ReadWholeFile(deck);
}

// Runs the save of KEEP under a file-size limit up to its "Disk full" report.
class DiskFullReport {
 public:
  DiskFullReport() : tmux(kFileSizeLimit + ShellQuote(ZANDRIFT_BINARY), work.Path()) {}
  bool Reach() {
    TempDirectory::Write(work.Path() / "KEEP.CIR", kEarlierDeck);
    if (!tmux.WaitForText(kMenuBar)) return false;
    SaveDesignAs(tmux, "KEEP");
    return tmux.WaitForText("Hit any key to return to system") &&
           tmux.Capture().find("Disk full") != std::string::npos;
  }
  ScratchDirectory work;
  TmuxSession tmux;
};

TEST(InterruptedSave, CtrlCAtTheDiskFullReportLeavesNoTemporaryAndTheEarlierDeck) {
  DiskFullReport run;
  ASSERT_TRUE(run.Reach()) << run.tmux.Capture();
  run.tmux.SendKey("C-c");
  const auto status = run.tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << run.tmux.Capture();
  EXPECT_EQ(*status, 128 + SIGINT);
  EXPECT_EQ(run.tmux.ModesAfter(), run.tmux.ModesBefore());
  EXPECT_EQ(TempDirectory::Names(run.work.Path()), std::vector<std::string>{"KEEP.CIR"});
  EXPECT_EQ(ReadWholeFile(run.work.Path() / "KEEP.CIR"), kEarlierDeck);
}

// SIGKILL cannot be caught and leaves the temporary; the next save of the
// name, by another process, removes it.
TEST(InterruptedSave, ATemporaryLeftBySigkillIsRemovedByTheNextSaveOfItsName) {
  DiskFullReport run;
  ASSERT_TRUE(run.Reach()) << run.tmux.Capture();
  ASSERT_EQ(kill(run.tmux.ProgramPid(), SIGKILL), 0);
  ASSERT_TRUE(run.tmux.WaitForExit().has_value());
  const std::vector<std::string> left = TempDirectory::Names(run.work.Path());
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].rfind(".KEEP.CIR.zandrift-tmp.", 0), 0u) << left[0];
  EXPECT_EQ(ReadWholeFile(run.work.Path() / "KEEP.CIR"), kEarlierDeck);

  TmuxSession next(ShellQuote(ZANDRIFT_BINARY), run.work.Path());
  ASSERT_TRUE(next.WaitForText(kMenuBar));
  SaveDesignAs(next, "KEEP");
  ASSERT_TRUE(TmuxSession::WaitUntil(
      [&] { return ReadWholeFile(run.work.Path() / "KEEP.CIR") != kEarlierDeck; }, 5s));
  kill(next.ProgramPid(), SIGTERM);
  ASSERT_TRUE(next.WaitForExit().has_value());
  EXPECT_EQ(TempDirectory::Names(run.work.Path()), std::vector<std::string>{"KEEP.CIR"});
}

// SIGTERM within a few milliseconds of the Enter that starts the save, a few
// dozen times: the signal is sent from another thread while the Enter is on
// its way, so it comes before, during or after the save.
TEST(InterruptedSave, SigtermAtRandomMomentsOfASaveNeverLeavesATemporaryOrADamagedDeck) {
  const std::string complete = CompleteDeck();
  ASSERT_NE(complete.find(".END"), std::string::npos) << complete;
  constexpr int kRuns = 36;
  constexpr int kLatestSignalMicroseconds = 12000;
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, kLatestSignalMicroseconds);
  int replaced = 0;
  for (int run = 0; run < kRuns; ++run) {
    ScratchDirectory work;
    TempDirectory::Write(work.Path() / "KEEP.CIR", kEarlierDeck);
    TmuxSession tmux(ShellQuote(ZANDRIFT_BINARY), work.Path());
    ASSERT_TRUE(tmux.WaitForText(kMenuBar));
    const pid_t pid = tmux.ProgramPid();
    ASSERT_GT(pid, 0);
    SaveDesignAs(tmux, "KEEP", false);
    ASSERT_TRUE(tmux.WaitForText("KEEP"));
    const int wait = delay(random);
    std::thread signal([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(wait));
      kill(pid, SIGTERM);
    });
    tmux.SendKey("Enter");
    signal.join();
    const std::string where = "seed " + std::to_string(seed) + ", run " + std::to_string(run) +
                              ", signal after " + std::to_string(wait) + " us";
    const auto status = tmux.WaitForExit();
    ASSERT_TRUE(status.has_value()) << where;
    EXPECT_EQ(*status, 128 + SIGTERM) << where;
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore()) << where;
    EXPECT_EQ(TempDirectory::Names(work.Path()), std::vector<std::string>{"KEEP.CIR"}) << where;
    const std::string deck = ReadWholeFile(work.Path() / "KEEP.CIR");
    EXPECT_TRUE(deck == kEarlierDeck || deck == complete) << where << ":\n" << deck;
    replaced += deck == complete;
  }
  RecordProperty("runs_that_replaced_the_deck", replaced);
  RecordProperty("runs_that_kept_the_earlier_deck", kRuns - replaced);
}

}  // namespace
}  // namespace zd::e2e
