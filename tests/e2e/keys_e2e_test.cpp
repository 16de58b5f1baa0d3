// Keys as a terminal sends them, in the real program: Alt with a letter is
// one key, every modified key ends a key wait, and no byte that is not UTF-8
// stalls the keyboard.
#include <gtest/gtest.h>

#include <string>

#include "e2e/main_menu_bar.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

const std::string kKeyWait = "...Press any key to cont...";
const std::string kAboutLine = "See ZANDRIFT.TXT for more information!";
const std::string kSourcePrompt = "Enter source resistance...[OHMS  (example=50)]   ";

// Settles any key that is still on its way, then checks the program runs.
void ExpectStillRunning(const TmuxSession& tmux) {
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(tmux.WaitForExit(0ms).has_value()) << "the program ended";
}

TEST(Keys, AltWithALetterAtTheMainMenuDoesNothing) {
  ProgramInTmux program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  const std::string before = program.tmux.Capture();
  for (const char* key : {"M-q", "M-l", "M-a", "M-b", "M-1"}) {
    program.tmux.SendKey(key);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(program.tmux.Capture(), before) << key;
  }
  ExpectStillRunning(program.tmux);
}

TEST(Keys, AltQAtTheAboutKeyWaitReturnsToTheMainMenuAndLeavesNothingBehind) {
  ProgramInTmux program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  program.tmux.SendText("a");
  ASSERT_TRUE(program.tmux.WaitForText(kKeyWait)) << program.tmux.Capture();
  program.tmux.SendKey("M-q");
  ASSERT_TRUE(program.tmux.WaitForText("Please choose...")) << program.tmux.Capture();
  // A "q" left waiting would have quit the program.
  ExpectStillRunning(program.tmux);
  EXPECT_EQ(program.tmux.Rows().at(24), kMenuBar);
}

TEST(Keys, EveryModifiedKeyEndsAKeyWait) {
  ProgramInTmux program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  for (const char* key : {"S-F1", "C-F5", "C-Left", "M-F1", "BTab", "C-Space"}) {
    program.tmux.SendText("a");
    ASSERT_TRUE(program.tmux.WaitForText(kAboutLine)) << key;
    program.tmux.SendKey(key);
    ASSERT_TRUE(program.tmux.WaitForText("Please choose...")) << key << "\n"
                                                              << program.tmux.Capture();
  }
  // A character that code page 437 lacks is a key press all the same.
  program.tmux.SendText("a");
  ASSERT_TRUE(program.tmux.WaitForText(kAboutLine));
  program.tmux.SendText("€");
  ASSERT_TRUE(program.tmux.WaitForText("Please choose...")) << program.tmux.Capture();
  ExpectStillRunning(program.tmux);
}

TEST(Keys, AltYAtTheCoefficientKeyWaitLeavesTheSourceResistancePromptEmpty) {
  ProgramInTmux program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  program.tmux.SendText("b3");
  program.tmux.SendKey("Enter");
  ASSERT_TRUE(program.tmux.WaitForText(kKeyWait)) << program.tmux.Capture();
  program.tmux.SendKey("M-y");
  // The capture drops the prompt's trailing blanks.
  const std::string shown_prompt = kSourcePrompt.substr(0, kSourcePrompt.find_last_not_of(' ') + 1);
  ASSERT_TRUE(program.tmux.WaitForText(shown_prompt)) << program.tmux.Capture();
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(program.tmux.Rows().at(23), shown_prompt);
  EXPECT_EQ(program.tmux.Cursor().column, static_cast<int>(kSourcePrompt.size()));
  // In a line, a character outside code page 437 is refused.
  program.tmux.SendText("5€0");
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(program.tmux.Rows().at(23), kSourcePrompt + "50");
  program.tmux.SendKey("Enter");
  EXPECT_TRUE(program.tmux.WaitForText("Enter Lowpass Cutoff Frequency")) << program.tmux.Capture();
}

TEST(Keys, AByteThatIsNotUtf8LeavesTheNextKeyWorkingAndTheProcessIdle) {
  ProgramInTmux program;
  ASSERT_TRUE(program.tmux.WaitForText(kMenuBar));
  const pid_t pid = program.tmux.ProgramPid();
  ASSERT_GT(pid, 0);
  for (const char* byte : {"ff", "e9", "9b", "80", "c3"}) {
    program.tmux.SendKey(std::string("-H ") + byte);
    std::this_thread::sleep_for(100ms);
    const long ticks = CpuTicks(pid);
    std::this_thread::sleep_for(500ms);
    EXPECT_LE(CpuTicks(pid) - ticks, 5) << "busy after byte " << byte;
    program.tmux.SendText("a");
    ASSERT_TRUE(program.tmux.WaitForText(kAboutLine)) << "after byte " << byte << "\n"
                                                      << program.tmux.Capture();
    program.tmux.SendText("k");
    ASSERT_TRUE(program.tmux.WaitForText("Please choose...")) << byte;
  }
  ExpectStillRunning(program.tmux);
}

}  // namespace
}  // namespace zd::e2e
