// The real program in a real terminal: the main screen as the terminal shows
// it, its keys, quitting, the terminal modes left behind on every way out,
// a terminal too small for the screen, and a start without a terminal.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/main_menu_bar.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const std::string kTopFrame = "╔" + Repeat("═", 75) + "╗";
const std::string kBottomFrame = "╚" + Repeat("═", 75) + "╝";

void ExpectMainScreen(const TmuxSession& tmux) {
  const auto rows = tmux.Rows();
  ASSERT_EQ(rows.size(), 25u) << tmux.Capture();
  EXPECT_EQ(rows[0], kTopFrame);
  EXPECT_EQ(rows[1].rfind("║ ZANDRIFT-Lowpass Filter Synthesis V1.20", 0), 0u) << rows[1];
  EXPECT_EQ(rows[2], "╠" + Repeat("═", 75) + "╣");
  EXPECT_EQ(rows[3],
            "║  Allows the user to synthesize passive, lossless,                         ║");
  EXPECT_EQ(rows[6], "║" + Repeat(" ", 75) + "║");
  EXPECT_EQ(rows[22], kBottomFrame);
  EXPECT_EQ(rows[23], "Please choose...");
  EXPECT_EQ(rows[24], kMenuBar);
  const PaneCursor cursor = tmux.Cursor();
  EXPECT_EQ(cursor.row, 23);
  EXPECT_EQ(cursor.column, 16);
  EXPECT_TRUE(cursor.visible);
}

struct ColourCase {
  const char* terminal;
  const char* bright_white;  // how tmux reports the hot letters' colour
};

class MainScreenColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(MainScreenColours, TitleBoxAndMenuBarAreWhiteOnBlueWithBrightHotLetters) {
  ProgramInTmux program({.terminal = GetParam().terminal});
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar)) << program.tmux.Capture();
  ExpectMainScreen(program.tmux);
  const auto coloured = TmuxSession::Lines(program.tmux.CaptureWithColours());
  ASSERT_EQ(coloured.size(), 25u);
  EXPECT_NE(coloured[0].find("\x1b[44m"), std::string::npos) << coloured[0];
  // " A" of "About": bright white on blue, then the rest of the word in white.
  const std::string& menu = coloured[24];
  const auto hot = menu.find(std::string("\x1b[") + GetParam().bright_white + "m");
  const auto about = menu.find("bout_ZANDRIFT");
  ASSERT_NE(hot, std::string::npos) << menu;
  EXPECT_LT(hot, menu.find(" A")) << menu;
  EXPECT_NE(menu.substr(menu.find(" A"), about - menu.find(" A")).find("\x1b["), std::string::npos)
      << "the colour changes between the hot letter and the rest: " << menu;
}

INSTANTIATE_TEST_SUITE_P(Terminals, MainScreenColours,
                         ::testing::Values(ColourCase{"tmux-256color", "97"},
                                           ColourCase{"screen", "1"}),
                         [](const auto& info) {
                           return std::string(info.param.terminal == std::string("screen")
                                                  ? "EightColours"
                                                  : "SixteenColours");
                         });

TEST(MainScreen, RefusedAndExtendedKeysLeaveTheMainScreen) {
  ProgramInTmux program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  for (const char* key : {"x", "1"}) {
    program.tmux.SendText(key);
    std::this_thread::sleep_for(100ms);
    ExpectMainScreen(program.tmux);
  }
  for (const char* key : {"Escape", "Enter", "F1", "Up", "PageDown"}) {
    program.tmux.SendKey(key);
    std::this_thread::sleep_for(100ms);
    ExpectMainScreen(program.tmux);
  }
  EXPECT_FALSE(program.tmux.WaitForExit(0ms).has_value()) << "the program ended";
}

TEST(MainScreen, FlowControlAndQuitCharactersAreOrdinaryKeys) {
  ProgramInTmux program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  // Ctrl-S would stop the output and Ctrl-backslash end the program if the
  // terminal still took them for itself.
  for (const char* key : {"C-s", "C-\\", "C-v", "C-o"}) {
    program.tmux.SendKey(key);
  }
  program.tmux.SendText("a");
  ASSERT_TRUE(program.tmux.WaitForText("See ZANDRIFT.TXT for more information!"))
      << program.tmux.Capture();
  EXPECT_FALSE(program.tmux.WaitForExit(0ms).has_value()) << "the program ended";
  program.tmux.SendText("k");
  ASSERT_TRUE(program.tmux.WaitForText("Please choose..."));
  EXPECT_EQ(program.tmux.Rows().at(24), kMenuBar);
}

TEST(MainScreen, QuitsWithTheGoodbyeLineAndStatusZeroAndRestoresTheModes) {
  ProgramInTmux program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  program.tmux.SendText("Q");
  const auto status = program.tmux.WaitForExit();
  ASSERT_TRUE(status.has_value()) << program.tmux.Capture();
  EXPECT_EQ(*status, 0);
  // The pane keeps the program's last screen (blue, only the goodbye on row
  // 24); the goodbye written again once the terminal is restored, so that it
  // stays on the shell's screen, scrolls it up by one row.
  const auto rows = program.tmux.Rows();
  ASSERT_GE(rows.size(), 24u);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r], r == 22 || r == 23 ? ".......GOODBYE !" : "") << "row " << r + 1;
  }
  EXPECT_EQ(program.tmux.ModesAfter(), program.tmux.ModesBefore());
  EXPECT_FALSE(program.tmux.ModesBefore().empty());
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, EndsByTheSignalWithTheTerminalRestored) {
  ProgramInTmux program({.alternate_screen = true});
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  ASSERT_TRUE(program.tmux.AlternateScreen());
  const pid_t pid = program.tmux.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, GetParam()), 0);
  const auto status = program.tmux.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 128 + GetParam());
  EXPECT_EQ(program.tmux.ModesAfter(), program.tmux.ModesBefore());
  EXPECT_FALSE(program.tmux.AlternateScreen());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT,
                                           SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(MainScreen, ATooSmallTerminalShowsANoticeDropsKeysAndRedrawsWhenLargeAgain) {
  ProgramInTmux program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  program.tmux.Resize(79, 25);
  ASSERT_TRUE(program.tmux.WaitForText(
      "ZANDRIFT needs a terminal of at least 80 x 25 characters (now 79x25)"))
      << program.tmux.Capture();
  EXPECT_FALSE(program.tmux.Cursor().visible);
  program.tmux.SendText("Q");
  std::this_thread::sleep_for(200ms);
  program.tmux.Resize(80, 25);
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar)) << program.tmux.Capture();
  ExpectMainScreen(program.tmux);
  EXPECT_FALSE(program.tmux.WaitForExit(0ms).has_value()) << "the Q typed meanwhile was kept";
}

// Keys arrive in bursts while the size changes under them: each shrink shows
// the notice, and after each grow the next key is answered.
TEST(MainScreen, NoResizeIsLostUnderABurstOfKeys) {
  ProgramInTmux program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  // Cursor keys, which the main screen ignores whenever they are read.
  const std::string burst = Repeat("Up Down ", 1500);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    program.tmux.Resize(70 + round, 20);
    program.tmux.SendKey(burst);
    ASSERT_TRUE(
        program.tmux.WaitForText("ZANDRIFT needs a terminal of at least 80 x 25 characters (now " +
                                 std::to_string(70 + round) + "x20)"))
        << program.tmux.Capture();
    program.tmux.SendKey(burst);
    program.tmux.Resize(80, 25);
    ASSERT_TRUE(program.tmux.WaitForText(kMenuBar)) << program.tmux.Capture();
    program.tmux.SendText("a");
    ASSERT_TRUE(program.tmux.WaitForText("See ZANDRIFT.TXT for more information!"))
        << program.tmux.Capture();
    program.tmux.SendText("k");
    ASSERT_TRUE(program.tmux.WaitForText("Please choose...")) << program.tmux.Capture();
  }
  ExpectMainScreen(program.tmux);
}

TEST(MainScreen, ALargerTerminalShowsTheScreenAtTheTopLeft) {
  ProgramInTmux program({.columns = 100, .rows = 30});
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  const auto rows = program.tmux.Rows();
  ASSERT_GE(rows.size(), 25u);
  EXPECT_EQ(rows[0], kTopFrame);
  EXPECT_EQ(rows[24], kMenuBar);
  for (std::size_t r = 25; r < rows.size(); ++r) EXPECT_EQ(rows[r], "") << "row " << r + 1;
}

TEST(Start, WithoutATerminalWritesOneLineToStderrAndExitsWithTwo) {
  ScratchDirectory work;
  const auto out = work.Path() / "out";
  const auto err = work.Path() / "err";
  const ShellResult run =
      RunShell("cd " + ShellQuote(work.Path().string()) + " && " + ShellQuote(ZANDRIFT_BINARY) +
               " < /dev/null > " + ShellQuote(out.string()) + " 2> " + ShellQuote(err.string()));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadWholeFile(out), "");
  const std::string message = ReadWholeFile(err);
  ASSERT_FALSE(message.empty());
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
}

}  // namespace
}  // namespace zd::e2e
