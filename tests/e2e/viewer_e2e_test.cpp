// The deck viewer in the real program: entries that are no regular file (a
// FIFO would block the open and /dev/zero would never end) are refused at
// once with the numbered error of a directory; names on disk are UTF-8.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/design_keys.h"
#include "e2e/main_menu_bar.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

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

INSTANTIATE_TEST_SUITE_P(Entries, ViewerRefuses,
                         ::testing::Values(OddDeck{"Fifo",
                                                   [](const std::filesystem::path& p) {
                                                     ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
                                                   }},
                                           OddDeck{"LinkToDevZero",
                                                   [](const std::filesystem::path& p) {
                                                     ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Viewer, ListsOpensAndSavesUtf8Names) {
  ScratchDirectory work;
  std::ofstream(work.Path() / "\u00e9t\u00e9.CIR", std::ios::binary) << "SUMMER DECK\r\n";
  std::ofstream(work.Path() / "\u20acuro.CIR", std::ios::binary) << "EURO DECK\r\n";
  TmuxSession tmux(ShellQuote(ZANDRIFT_BINARY), work.Path());
  ASSERT_TRUE(tmux.WaitForText(kMenuBar));
  tmux.SendText("l");
  ASSERT_TRUE(tmux.WaitForText("CIRCUIT FILE DIRECTORY"));
  const std::string listing = tmux.Capture();
  EXPECT_NE(listing.find("\u00e9t\u00e9     .CIR"), std::string::npos) << listing;
  EXPECT_NE(listing.find("?uro    .CIR"), std::string::npos) << listing;
  tmux.SendText("\u00e9t\u00e9");
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("SUMMER DECK")) << tmux.Capture();
  tmux.SendText("k");
  ASSERT_TRUE(tmux.WaitForText("Please choose..."));
  // The stand-in of the listing opens the deck whose name has no glyph.
  tmux.SendText("l?URO");
  tmux.SendKey("Enter");
  ASSERT_TRUE(tmux.WaitForText("EURO DECK")) << tmux.Capture();
  tmux.SendText("k");
  ASSERT_TRUE(tmux.WaitForText("Please choose..."));
  // A typed name is saved in UTF-8.
  SaveButterworthAs(tmux, 3, "\u00fc");
  // The last key prompt of the dialogue stands on row 25.
  ASSERT_TRUE(TmuxSession::WaitUntil(
      [&] {
        return tmux.Rows().size() == 25 &&
               tmux.Rows()[24].find("..Press any key") != std::string::npos;
      },
      5s))
      << tmux.Capture();
  EXPECT_TRUE(std::filesystem::exists(work.Path() / "\u00fc.CIR"));
  tmux.SendText("k");
  ASSERT_TRUE(tmux.WaitForText("Please choose..."));
  tmux.SendText("q");
  EXPECT_EQ(tmux.WaitForExit(), std::optional<int>(0));
}

}  // namespace
}  // namespace zd::e2e
