// Escape at the error handler's file-name prompt, in the real program: a
// showing of a missing deck goes back to the main menu, a save onto a name
// the file system refuses writes nothing and ends the dialogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/design_keys.h"
#include "e2e/main_menu_bar.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

const std::string kHandlerPrompt = "ENTER FILENAME ( 8 LETTERS MAX ):";

std::vector<std::string> Names(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(HandlerEscape, AfterAFailedShowingReturnsToTheMainMenu) {
  ScratchDirectory work;
  TmuxSession tmux(ShellQuote(ZANDRIFT_BINARY), work.Path());
  ASSERT_TRUE(tmux.WaitForText(kMenuBar));
  tmux.SendText("l");
  ASSERT_TRUE(tmux.WaitForText("CIRCUIT FILE DIRECTORY"));
  tmux.SendText("NOPE");
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText(kHandlerPrompt)) << tmux.Capture();
  // Another missing name is asked for again; Escape leaves the loop.
  tmux.SendText("STILL");
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText(kHandlerPrompt));
  tmux.SendText("GIVE");
  tmux.SendKey("Escape");
  ASSERT_TRUE(tmux.WaitForText("Please choose...")) << tmux.Capture();
  EXPECT_EQ(tmux.Rows().at(24), kMenuBar);
  tmux.SendText("q");
  EXPECT_EQ(tmux.WaitForExit(), std::optional<int>(0));
  EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
}

TEST(HandlerEscape, AfterAFailedSaveWritesNothingAndEndsTheDialogue) {
  ScratchDirectory work;
  const std::string earlier = "EARLIER DECK\r\n.END\r\n";
  std::ofstream(work.Path() / "KEEP.CIR", std::ios::binary) << earlier;
  std::filesystem::create_symlink("LOOP.CIR", work.Path() / "LOOP.CIR");
  TmuxSession tmux(ShellQuote(ZANDRIFT_BINARY), work.Path());
  ASSERT_TRUE(tmux.WaitForText(kMenuBar));
  SaveButterworthAs(tmux, 3, "LOOP");
  ASSERT_TRUE(tmux.WaitForText(kHandlerPrompt)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("Error code is 64")) << tmux.Capture();
  // The name of the earlier deck is typed, then given up.
  tmux.SendText("KEEP");
  tmux.SendKey("Escape");
  ASSERT_TRUE(tmux.WaitForText("Please choose...")) << tmux.Capture();
  EXPECT_EQ(tmux.Rows().at(24), kMenuBar);
  EXPECT_EQ(ReadWholeFile(work.Path() / "KEEP.CIR"), earlier);
  EXPECT_EQ(Names(work.Path()), (std::vector<std::string>{"KEEP.CIR", "LOOP.CIR"}));
  tmux.SendText("q");
  EXPECT_EQ(tmux.WaitForExit(), std::optional<int>(0));
}

}  // namespace
}  // namespace zd::e2e
