// The real program on its command line, with no terminal: decks written with
// -o and run in ngspice against the ideal responses, help and version, and
// writes that fail on a full file system or a full device.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/ngspice_run.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

// Runs the program with these arguments in directory, stdin from /dev/null;
// output is stdout, or stderr when errors is set.
ShellResult RunProgram(const std::filesystem::path& directory, const std::string& arguments,
                       bool errors = false, const std::string& prefix = "") {
  return RunShell("cd " + ShellQuote(directory.string()) + " && " + prefix +
                  ShellQuote(ZANDRIFT_BINARY) + " " + arguments + " </dev/null" +
                  (errors ? " 2>&1 >/dev/null" : " 2>/dev/null"));
}

struct Design {
  char family;
  int order;
  double ripple_db;
  std::string options;  // as typed
  double rs;
  double fc;
  std::string name;
};

TEST(CommandLineDecksInNgspice, TransducerGainFollowsTheIdealResponse) {
  ASSERT_EQ(RunShell("command -v ngspice >/dev/null").status, 0) << "ngspice is not installed";
  ScratchDirectory work;
  const Design designs[] = {
      {'b', 5, 0, "-f butterworth -n 5 --rs 75ohm --fc 1.5MHz --form series", 75, 1.5e6, "B5"},
      {'t', 4, 0.5, "-f t -n 4 -r 0.5dB --rs 4k7 --fc 455kHz", 4700, 455e3, "T4"},
      {'t', 7, 0.1, "-f t -n 7 -r 100m --rs 50 --fc 10meg --form l", 50, 10e6, "T7"},
  };
  for (const Design& d : designs) {
    const std::string file = d.name + ".CIR";
    const ShellResult run = RunProgram(work.Path(), "design " + d.options + " -o " + file, true);
    ASSERT_EQ(run.status, 0) << d.options << ": " << run.output;
    const std::string deck = ReadWholeFile(work.Path() / file);
    EXPECT_NEAR(CardValue(deck, "RGEN", kValueField), d.rs, d.rs * 1e-6) << deck;
    ASSERT_NO_FATAL_FAILURE(
        ExpectGainFollowsIdeal(work.Path() / file, {d.family, d.order, d.ripple_db, d.fc}, d.name));
  }
}

TEST(CommandLineProgram, HelpAndVersionWithoutATerminal) {
  ScratchDirectory work;
  const ShellResult version = RunProgram(work.Path(), "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "zandrift 1.20\n");
  const ShellResult help = RunProgram(work.Path(), "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("design"), std::string::npos) << help.output;
  const ShellResult design_help = RunProgram(work.Path(), "design --help");
  EXPECT_EQ(design_help.status, 0);
  for (const char* option :
       {"--family", "--order", "--ripple", "--rs", "--fc", "--form", "--format", "--output"}) {
    EXPECT_NE(design_help.output.find(option), std::string::npos) << design_help.output;
  }
  const ShellResult refused = RunProgram(work.Path(), "design -f b -n 14 --fc 1k", true);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.output,
            "zandrift: --order '14' is outside the range 1 to 13 (a whole number)\n");
}

constexpr const char* kEarlierDeck = "earlier deck\r\n";

void ExpectOnlyTheEarlierFile(const std::filesystem::path& directory) {
  EXPECT_EQ(ReadWholeFile(directory / "OLD.CIR"), kEarlierDeck);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename());
  }
  EXPECT_EQ(names, std::vector<std::string>{"OLD.CIR"}) << "a temporary file was left";
}

// A file-size limit below the deck's size is a full disk for the save.
TEST(CommandLineFullDisk, FileSizeLimitKeepsTheEarlierFile) {
  ASSERT_EQ(RunShell("command -v prlimit >/dev/null").status, 0) << "prlimit is not installed";
  ScratchDirectory work;
  std::ofstream(work.Path() / "OLD.CIR", std::ios::binary) << kEarlierDeck;
  const ShellResult run =
      RunProgram(work.Path(), "design -f b -n 13 --fc 1k -o OLD.CIR", true, "prlimit --fsize=200 ");
  EXPECT_EQ(run.status, 61);
  EXPECT_EQ(run.output, "zandrift: Disk full writing OLD.CIR (error 61: File too large)\n");
  ExpectOnlyTheEarlierFile(work.Path());
}

// A small file system with no room left.
TEST(CommandLineFullDisk, FullTmpfsKeepsTheEarlierFile) {
  ScratchDirectory work;
  const auto tiny = work.Path() / "tiny";
  std::filesystem::create_directory(tiny);
  if (::mount("tmpfs", tiny.c_str(), "tmpfs", 0, "size=4k") != 0) {
    GTEST_SKIP() << "cannot mount tmpfs";
  }
  // Unmounted before the scratch directory goes, whatever fails.
  struct Unmount {
    std::filesystem::path point;
    ~Unmount() { ::umount2(point.c_str(), MNT_DETACH); }
  } unmount{tiny};
  std::ofstream(tiny / "OLD.CIR", std::ios::binary) << kEarlierDeck;
  // Whatever room is left goes to the filler; head fails when it runs out.
  RunShell("head -c 65536 /dev/zero > " + ShellQuote((tiny / "filler").string()) + " 2>/dev/null");
  const ShellResult run = RunProgram(tiny, "design -f t -n 13 -r 0.5 --fc 1k -o OLD.CIR", true);
  EXPECT_EQ(run.status, 61);
  EXPECT_EQ(run.output,
            "zandrift: Disk full writing OLD.CIR (error 61: No space left on device)\n");
  std::filesystem::remove(tiny / "filler");
  ExpectOnlyTheEarlierFile(tiny);
}

// Standard output that cannot take the text is an error, not a success.
TEST(CommandLineFullDisk, FullStandardOutputIsReported) {
  ScratchDirectory work;
  const ShellResult run =
      RunShell("cd " + ShellQuote(work.Path().string()) + " && " + ShellQuote(ZANDRIFT_BINARY) +
               " design -f b -n 3 --fc 1k </dev/null 2>&1 >/dev/full");
  EXPECT_EQ(run.status, 61);
  EXPECT_EQ(run.output,
            "zandrift: Disk full writing standard output (error 61: No space left on device)\n");
}

}  // namespace
}  // namespace zd::e2e
