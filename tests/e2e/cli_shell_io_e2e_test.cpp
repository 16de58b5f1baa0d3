// The real program's command line in a shell's hands: a deck from a pipe as
// "-", /dev/stdin and <(...), an endless pipe bounded like a file, the plot as
// wide as a tmux pane, ASCII in a C locale, and a full standard output that
// leaves the other outputs as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

constexpr const char* kDesign = "design -f t -n 5 -r 0.5 --fc 10MHz";

std::string Program() { return ShellQuote(ZANDRIFT_BINARY); }

// A bash command line in directory; stderr joins stdout when errors is set.
ShellResult RunBash(const ScratchDirectory& work, const std::string& line, bool errors = false) {
  return RunShell("cd " + ShellQuote(work.Path().string()) + " && bash -c " + ShellQuote(line) +
                  (errors ? " 2>&1" : " 2>/dev/null"));
}

TEST(CommandLineDeckFromAPipe, DashDevStdinAndProcessSubstitutionReadTheDeck) {
  ScratchDirectory work;
  ASSERT_EQ(RunBash(work, Program() + " " + kDesign + " -o IF5.CIR </dev/null").status, 0);
  const ShellResult from_file =
      RunBash(work, Program() + " response IF5.CIR --format csv </dev/null");
  ASSERT_EQ(from_file.status, 0);
  ASSERT_NE(from_file.output.find("frequency_hz,gain_db"), std::string::npos);
  const std::string deck_pipe = Program() + " " + kDesign + " --format deck | ";
  const std::string readers[] = {
      deck_pipe + Program() + " response - --format csv",
      deck_pipe + Program() + " response /dev/stdin --format csv",
      "cat IF5.CIR | " + Program() + " response - --format csv",
      Program() + " response <(" + Program() + " " + kDesign + " --format deck) --format csv",
  };
  for (const std::string& line : readers) {
    const ShellResult run = RunBash(work, line, true);
    EXPECT_EQ(run.status, 0) << line << "\n" << run.output;
    EXPECT_EQ(run.output, from_file.output) << line;
  }
}

TEST(CommandLineDeckFromAPipe, TheFileBehindStandardInputIsNoOutput) {
  ScratchDirectory work;
  ASSERT_EQ(RunBash(work, Program() + " " + kDesign + " -o IF5.CIR </dev/null").status, 0);
  const std::string deck = ReadWholeFile(work.Path() / "IF5.CIR");
  const ShellResult run =
      RunBash(work, Program() + " response - --svg IF5.CIR <IF5.CIR; echo $?", true);
  EXPECT_EQ(run.output,
            "zandrift: --svg 'IF5.CIR' is the same file as the deck FILE '-' (standard input): "
            "an output cannot replace what is read\n2\n");
  EXPECT_EQ(ReadWholeFile(work.Path() / "IF5.CIR"), deck);
}

TEST(CommandLineDeckFromAPipe, ADeckWithoutATitleIsCalledStandardInput) {
  ScratchDirectory work;
  // The first line of a deck is its title; here it is empty.
  const ShellResult run =
      RunBash(work, Program() + " " + kDesign + " --format deck | sed '1s/.*//' | " + Program() +
                        " response - --format plot --points 3");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.substr(0, run.output.find('\n')).rfind("standard input", 0), 0u)
      << run.output;
}

TEST(CommandLineDeckFromAPipe, AnEndlessPipeIsRefusedAtTheSizeOfADeck) {
  ScratchDirectory work;
  const ShellResult run = RunBash(work, "yes '* x' | " + Program() + " response -; echo $?", true);
  EXPECT_EQ(run.output, "zandrift: standard input is larger than 16 MiB and is not a deck\n2\n");
}

int Columns(const std::string& line) {
  return static_cast<int>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

TEST(CommandLinePlotInATerminal, ThePlotTakesThePanesWidth) {
  ScratchDirectory work;
  TmuxSession tmux("env LC_ALL=C.UTF-8 " + Program() + " response -f b -n 3 --fc 1MHz", work.Path(),
                   {.columns = 100, .rows = 30});
  ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Capture();
  const std::vector<std::string> rows = tmux.Rows();
  // The frequency axis runs from its corner to the pane's last column.
  const auto axis = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
    return row.find("\xE2\x94\x94") != std::string::npos;  // └
  });
  ASSERT_NE(axis, rows.end()) << tmux.Capture();
  EXPECT_EQ(Columns(*axis), 100) << *axis;
}

TEST(CommandLinePlotInATerminal, ACLocaleGetsAnAsciiPlot) {
  ScratchDirectory work;
  const std::string plot = " response -f b -n 3 --fc 1MHz --format plot --return-loss";
  const ShellResult c = RunBash(work, "LC_ALL=C " + Program() + plot);
  ASSERT_EQ(c.status, 0);
  EXPECT_TRUE(std::all_of(c.output.begin(), c.output.end(), [](char ch) {
    return static_cast<unsigned char>(ch) < 0x80;
  })) << c.output;
  EXPECT_NE(c.output.find("\n    +"), std::string::npos) << c.output;
  const ShellResult utf8 = RunBash(work, "LC_ALL=C.UTF-8 " + Program() + plot);
  EXPECT_NE(utf8.output.find("\xE2\x94\x94"), std::string::npos) << utf8.output;  // └
}

TEST(CommandLineOutputs, AFullStandardOutputLeavesTheFilesAsTheyWere) {
  ScratchDirectory work;
  ASSERT_EQ(RunBash(work, Program() + " " + kDesign + " -o IF5.CIR </dev/null").status, 0);
  std::ofstream(work.Path() / "k.svg") << "earlier\n";
  const ShellResult run = RunBash(
      work, Program() + " response IF5.CIR --svg k.svg --s2p new.s2p >/dev/full; echo $?", true);
  EXPECT_EQ(run.output,
            "zandrift: Disk full writing standard output (error 61: No space left on device)\n"
            "61\n");
  EXPECT_EQ(ReadWholeFile(work.Path() / "k.svg"), "earlier\n");
  EXPECT_EQ(testing::TempDirectory::Names(work.Path()),
            (std::vector<std::string>{"IF5.CIR", "k.svg"}));
}

}  // namespace
}  // namespace zd::e2e
