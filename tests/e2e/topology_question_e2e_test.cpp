// The topology question of the save in the real program: a wrong key asks it
// again instead of going on to the file name, so an earlier deck of the name
// is never replaced by an empty file; Escape there gives the save up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/main_menu_bar.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

using testing::TempDirectory;

const std::string kEarlierDeck = "EARLIER DECK\r\n.END\r\n";
const std::string kTopologyQuestion = "Choose Shunt C or Series L ...[C/L]?";
const std::string kFileNamePrompt = "ENTER FILENAME(8 LETTERS MAX) TO SAVE:";
// Long enough for the program to have answered a key in a loaded machine.
constexpr auto kAnswerTime = 700ms;

// Starts the program beside an earlier KEEP.CIR and takes a third-order
// Butterworth design at 50 ohm and 1 MHz to the topology question.
class AtTheTopologyQuestion {
 public:
  AtTheTopologyQuestion() : tmux(ShellQuote(ZANDRIFT_BINARY), work.Path()) {}
  bool Reach() {
    TempDirectory::Write(work.Path() / "KEEP.CIR", kEarlierDeck);
    if (!tmux.WaitForText(kMenuBar)) return false;
    tmux.SendText("b3");
    tmux.SendKey("Enter");
    tmux.SendText("k50");
    tmux.SendKey("Enter");
    tmux.SendText("1e6");
    tmux.SendKey("Enter");
    tmux.SendText("ky");
    return tmux.WaitForText(kTopologyQuestion);
  }
  // After a wrong key the question stands on the prompt row as before and
  // no file name is asked.
  bool StillAsks() const {
    std::this_thread::sleep_for(kAnswerTime);
    const std::vector<std::string> rows = tmux.Rows();
    const std::string capture = tmux.Capture();
    return rows.size() >= 24 && rows[23] == kTopologyQuestion &&
           capture.find(kFileNamePrompt) == std::string::npos;
  }
  ScratchDirectory work;
  TmuxSession tmux;
};

TEST(TopologyQuestion, AWrongKeyThenEscapeLeavesTheEarlierDeck) {
  AtTheTopologyQuestion run;
  ASSERT_TRUE(run.Reach()) << run.tmux.Capture();
  run.tmux.SendText("x");
  EXPECT_TRUE(run.StillAsks()) << run.tmux.Capture();
  run.tmux.SendKey("Escape");
  ASSERT_TRUE(run.tmux.WaitForText("Please choose...")) << run.tmux.Capture();
  EXPECT_EQ(run.tmux.Rows().at(24), kMenuBar);
  EXPECT_EQ(TempDirectory::Names(run.work.Path()), std::vector<std::string>{"KEEP.CIR"});
  EXPECT_EQ(ReadWholeFile(run.work.Path() / "KEEP.CIR"), kEarlierDeck);
  run.tmux.SendText("q");
  EXPECT_EQ(run.tmux.WaitForExit(), std::optional<int>(0));
}

// The deck saved after wrong keys is the series-inductor deck the command
// line writes for the same design.
TEST(TopologyQuestion, WrongKeysThenLSaveTheSeriesInductorDeck) {
  AtTheTopologyQuestion run;
  ASSERT_TRUE(run.Reach()) << run.tmux.Capture();
  run.tmux.SendText("x");
  EXPECT_TRUE(run.StillAsks()) << run.tmux.Capture();
  run.tmux.SendKey("Enter");
  run.tmux.SendKey("F1");
  EXPECT_TRUE(run.StillAsks()) << run.tmux.Capture();
  run.tmux.SendText("L");
  ASSERT_TRUE(run.tmux.WaitForText(kFileNamePrompt)) << run.tmux.Capture();
  run.tmux.SendText("KEEP");
  run.tmux.SendKey("Enter");
  ASSERT_TRUE(run.tmux.WaitForText("..Press any key to cont..")) << run.tmux.Capture();
  const std::string deck = ReadWholeFile(run.work.Path() / "KEEP.CIR");
  EXPECT_NE(deck.find("\r\n*   SERIES INDUCTOR INPUT      \r\n"), std::string::npos) << deck;
  const ShellResult expected = RunShell(ShellQuote(ZANDRIFT_BINARY) +
                                        " design -f b -n 3 --rs 50 --fc 1e6 --form series"
                                        " --format deck");
  ASSERT_EQ(expected.status, 0);
  EXPECT_EQ(deck, expected.output);
  EXPECT_EQ(TempDirectory::Names(run.work.Path()), std::vector<std::string>{"KEEP.CIR"});
  run.tmux.SendText("k");
  ASSERT_TRUE(run.tmux.WaitForText("Please choose...")) << run.tmux.Capture();
  run.tmux.SendText("q");
  EXPECT_EQ(run.tmux.WaitForExit(), std::optional<int>(0));
}

}  // namespace
}  // namespace zd::e2e
