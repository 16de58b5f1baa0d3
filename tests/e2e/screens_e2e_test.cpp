// The information screens, the deck directory and viewer, and a save that
// fills the disk, in the real program in a real terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/design_keys.h"
#include "e2e/main_menu_bar.h"
#include "e2e/tmux_session.h"
#include "platform/runtime_error.h"

namespace zd::e2e {
namespace {

using testing::TempDirectory;

TEST(Screens, AboutAndTechNoteShowTheirTextAndReturnToTheMainScreen) {
  ProgramInTmux program;
  TmuxSession& tmux = program.tmux;
  ASSERT_TRUE(tmux.WaitForText(kMenuBar));
  tmux.SendText("a");
  ASSERT_TRUE(tmux.WaitForText("See ZANDRIFT.TXT for more information!")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("...Press any key to cont..."));
  tmux.SendText("k");
  ASSERT_TRUE(tmux.WaitForText("Please choose...")) << tmux.Capture();
  tmux.SendText("N");
  ASSERT_TRUE(tmux.WaitForText("│A(Ω)│² = 1/(1+Ω²ⁿ)")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("ε² is the ripple tolerance"));
  tmux.SendKey("F1");
  ASSERT_TRUE(tmux.WaitForText("Please choose...")) << tmux.Capture();
  EXPECT_EQ(tmux.Rows().at(24), kMenuBar);
}

TEST(Screens, LoadFileListsDecksShowsOneAndReturns) {
  ProgramInTmux program;
  TmuxSession& tmux = program.tmux;
  const auto& work = program.work;
  // The directory is read when the listing is asked for, after these exist.
  TempDirectory::Write(work.Path() / "ALPHA.CIR", "FIRST DECK LINE\r\n* second line\r\n.END\r\n");
  TempDirectory::Write(work.Path() / "BETA.CIR", "OTHER\r\n");
  TempDirectory::Write(work.Path() / "NOTES.TXT", "not a deck\r\n");
  ASSERT_TRUE(tmux.WaitForText(kMenuBar));
  tmux.SendText("l");
  ASSERT_TRUE(tmux.WaitForText("CIRCUIT FILE DIRECTORY")) << tmux.Capture();
  const std::string listing = tmux.Capture();
  EXPECT_NE(listing.find("ALPHA   .CIR"), std::string::npos) << listing;
  EXPECT_NE(listing.find("BETA    .CIR"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("NOTES"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Bytes free"), std::string::npos) << listing;
  EXPECT_NE(listing.find(std::filesystem::canonical(work.Path()).string()), std::string::npos)
      << listing;
  tmux.SendText("ALPHA");
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("FIRST DECK LINE")) << tmux.Capture();
  const auto rows = tmux.Rows();
  EXPECT_EQ(rows.at(0), "FIRST DECK LINE");
  EXPECT_EQ(rows.at(1), "* second line");
  EXPECT_EQ(rows.at(2), ".END");
  EXPECT_EQ(rows.at(23), "...Press any key to cont...");
  tmux.SendText("k");
  ASSERT_TRUE(tmux.WaitForText("Please choose...")) << tmux.Capture();
  EXPECT_EQ(tmux.Rows().at(24), kMenuBar);
  tmux.SendText("q");
  EXPECT_EQ(tmux.WaitForExit(), std::optional<int>(0));
}

// The deck goes into a pipe that is full and whose reader then goes away: the
// blocked write fails with a broken pipe, which is reported as a numbered
// error instead of ending the program with the terminal left raw.
TEST(Screens, ASaveIntoAPipeWhoseReaderLeavesIsAReportedErrorAndRestoresTheTerminal) {
  ScratchDirectory work;
  const std::string fifo = (work.Path() / "PIPE.CIR").string();
  ASSERT_EQ(RunShell("mkfifo " + ShellQuote(fifo)).status, 0);
  // The reader never reads; a first writer fills the pipe's 64 KiB.
  const ShellResult reader =
      RunShell("sh -c " + ShellQuote("exec sleep 600 < " + ShellQuote(fifo)) +
               " > /dev/null 2>&1 & echo $!");
  ASSERT_EQ(RunShell("head -c 65536 /dev/zero > " + ShellQuote(fifo)).status, 0);
  const std::string reader_pid = reader.output.substr(0, reader.output.find('\n'));
  struct EndsWithTheTest {
    std::string pid;
    ~EndsWithTheTest() { RunShell("kill " + pid + " 2>/dev/null"); }
  } reader_guard{reader_pid};

  TmuxSession tmux(ShellQuote(ZANDRIFT_BINARY), work.Path(), {.alternate_screen = true});
  ASSERT_TRUE(tmux.WaitForText(kMenuBar));
  SaveDesignAs(tmux, "PIPE");
  // The program's write now waits for room in the pipe.
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(tmux.WaitForExit(0ms).has_value()) << tmux.Capture();
  RunShell("kill " + reader_pid);
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system")) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("UNRECOVERABLE ERROR 57"), std::string::npos) << tmux.Capture();
  std::this_thread::sleep_for(1500ms);
  tmux.SendText("k");
  const auto status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, 57);
  EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
  EXPECT_FALSE(tmux.AlternateScreen());
}

TEST(Screens, ASaveThatFillsTheDiskStopsTheProgramAndKeepsTheEarlierDeck) {
  // A file system of its own that the test can fill to the last byte.
  ScratchDirectory scratch;
  if (!scratch.MountTmpfs("disk", "size=64k")) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::filesystem::path disk = scratch.Path() / "disk";
  const std::string earlier = "EARLIER DECK\r\n.END\r\n";
  TempDirectory::Write(disk / "KEEP.CIR", earlier);
  RunShell("dd if=/dev/zero of=" + ShellQuote((disk / "filler").string()) + " bs=1k 2>/dev/null");

  TmuxSession tmux(ShellQuote(ZANDRIFT_BINARY), disk);
  ASSERT_TRUE(tmux.WaitForText(kMenuBar));
  SaveDesignAs(tmux, "KEEP");
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system")) << tmux.Capture();
  const std::string report = tmux.Capture();
  EXPECT_NE(report.find("UNRECOVERABLE ERROR 61"), std::string::npos) << report;
  EXPECT_NE(report.find("Error code is 61"), std::string::npos) << report;
  EXPECT_NE(report.find("Disk full"), std::string::npos) << report;
  // Keys typed during the short pause after the report are dropped, so the
  // key that ends it comes after the pause.
  std::this_thread::sleep_for(1500ms);
  tmux.SendText("k");
  const auto status = tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << tmux.Capture();
  EXPECT_EQ(*status, ToInt(ErrorNumber::kDiskFull));
  EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
  // The report stays readable in the shell after the terminal is restored.
  EXPECT_NE(tmux.Capture().find("zandrift: Disk full"), std::string::npos) << tmux.Capture();
  EXPECT_EQ(ReadWholeFile(disk / "KEEP.CIR"), earlier);
  EXPECT_EQ(TempDirectory::Names(disk), (std::vector<std::string>{"KEEP.CIR", "filler"}));
}

}  // namespace
}  // namespace zd::e2e
