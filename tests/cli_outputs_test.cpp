// The outputs of the commands as a shell user names them: -o on every
// command with the format its extension names, outputs kept apart from the
// deck read and from each other, all of a command's outputs or none, and the
// plot as wide as the terminal and in ASCII outside a UTF-8 character set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/error_numbers.h"
#include "support/command_line_run.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::RunCommandLine;
using testing::ShellSettings;
using testing::TempDirectory;
using Args = std::vector<std::string>;

const Args kDesign = {"design", "-f", "b", "-n", "3", "--fc", "1k"};
const Args kResponse = {"response", "-f", "b", "-n", "3", "--fc", "1k", "--points", "5"};
// Butterworth at three times fc: 10 log10(1 + 3^(2n)) dB reaches 40 dB first
// at n = 5, with 47.712 dB.
const Args kOrder = {"order", "-f", "b", "--fc", "1k", "--fs", "3k", "--as", "40"};
constexpr int kOrderFor40DbAt3Fc = 5;
const double kLossOfOrder5At3Fc = 10.0 * std::log10(1.0 + std::pow(3.0, 10.0));

constexpr char kDesignCsvHeader[] = "form,name,kind,node_a,node_b,value\n";
constexpr char kResponseCsvHeader[] =
    "frequency_hz,gain_db,return_loss_db,vswr,phase_deg,group_delay_s\n";

Args With(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

enum class Shape {
  kDeck,
  kDesignTable,
  kDesignJson,
  kDesignCsv,
  kResponseTable,
  kResponseJson,
  kResponseCsv,
  kOrderText,
  kOrderJson
};

bool Parses(const std::string& text) { return nlohmann::json::accept(text); }

// What tells each format from the others, from its first bytes.
bool HasShape(const std::string& text, Shape shape) {
  const auto starts = [&](std::string_view head) { return text.rfind(head, 0) == 0; };
  switch (shape) {
    case Shape::kDeck:
      return starts("BUTTERWORTH LOWPASS FILTER") && text.find("\r\n.END\r\n") != std::string::npos;
    case Shape::kDesignTable:
      return starts(" NORMALIZED BUTTERWORTH COEFFICIENTS") && text.find('\r') == std::string::npos;
    case Shape::kDesignJson:
      return Parses(text) && nlohmann::json::parse(text).contains("ladders");
    case Shape::kDesignCsv:
      return starts(kDesignCsvHeader);
    case Shape::kResponseTable:
      return text.find("return loss dB") != std::string::npos && !Parses(text);
    case Shape::kResponseJson:
      return Parses(text) && nlohmann::json::parse(text).contains("readout");
    case Shape::kResponseCsv:
      return starts(kResponseCsvHeader);
    case Shape::kOrderText:
      return starts("order " + std::to_string(kOrderFor40DbAt3Fc) + "\n");
    case Shape::kOrderJson:
      return Parses(text) && nlohmann::json::parse(text)["order"] == kOrderFor40DbAt3Fc;
  }
  return false;
}

struct ExtensionCase {
  Args args;         // the command and its options, without -o
  const char* file;  // the -o argument
  Shape shape;
};

TEST(CommandOutputFile, TheExtensionNamesTheFormatUnlessFormatIsGiven) {
  const ExtensionCase cases[] = {
      {kDesign, "a.CIR", Shape::kDeck},
      {kDesign, "a.cir", Shape::kDeck},
      {kDesign, "a.json", Shape::kDesignJson},
      {kDesign, "a.csv", Shape::kDesignCsv},
      {kDesign, "a.txt", Shape::kDesignTable},
      {kDesign, "a.out", Shape::kDeck},  // an unknown extension: a deck, as before
      {With(kDesign, {"--format", "csv"}), "a.json", Shape::kDesignCsv},
      {kResponse, "r.json", Shape::kResponseJson},
      {kResponse, "r.CSV", Shape::kResponseCsv},
      {kResponse, "r.txt", Shape::kResponseTable},
      {kResponse, "r.dat", Shape::kResponseTable},
      {With(kResponse, {"--format", "json"}), "r.csv", Shape::kResponseJson},
      {kOrder, "o.json", Shape::kOrderJson},
      {kOrder, "o.txt", Shape::kOrderText},
      {kOrder, "o", Shape::kOrderText},
      {With(kOrder, {"--format", "json"}), "o.txt", Shape::kOrderJson},
  };
  for (const ExtensionCase& c : cases) {
    TempDirectory dir;
    const auto run = RunCommandLine(With(c.args, {"-o", c.file}));
    ASSERT_EQ(run.status, 0) << c.file << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.file;
    EXPECT_TRUE(HasShape(TempDirectory::Read(dir.Path() / c.file), c.shape))
        << c.args[0] << " -o " << c.file << ":\n"
        << TempDirectory::Read(dir.Path() / c.file);
    EXPECT_EQ(TempDirectory::Names(dir.Path()), std::vector<std::string>{c.file});
  }
}

TEST(CommandOutputFile, OrderWrittenToAFileCarriesTheButterworthLoss) {
  TempDirectory dir;
  ASSERT_EQ(RunCommandLine(With(kOrder, {"-o", "o.json"})).status, 0);
  const nlohmann::json json = nlohmann::json::parse(TempDirectory::Read(dir.Path() / "o.json"));
  EXPECT_EQ(json["order"], kOrderFor40DbAt3Fc);
  // The built ladder's analysed loss, against the ideal response's.
  EXPECT_NEAR(json["attenuation_db"].get<double>(), kLossOfOrder5At3Fc, 1e-3);
  EXPECT_NEAR(json["margin_db"].get<double>(), kLossOfOrder5At3Fc - 40.0, 1e-3);
}

constexpr char kEarlier[] = "earlier bytes\n";

// A deck on disk, a link to it, and an earlier file that no refused command
// may touch.
struct Scratch {
  Scratch() {
    const auto saved = RunCommandLine(With(kDesign, {"-o", "IN.CIR"}));
    EXPECT_EQ(saved.status, 0) << saved.err;
    deck = TempDirectory::Read(dir.Path() / "IN.CIR");
    EXPECT_EQ(symlink("IN.CIR", (dir.Path() / "link.CIR").c_str()), 0);
    TempDirectory::Write(dir.Path() / "k.svg", kEarlier);
  }
  void ExpectUntouched(const std::string& what) const {
    EXPECT_EQ(TempDirectory::Read(dir.Path() / "IN.CIR"), deck) << what;
    EXPECT_EQ(TempDirectory::Read(dir.Path() / "k.svg"), kEarlier) << what;
    EXPECT_EQ(TempDirectory::Names(dir.Path()),
              (std::vector<std::string>{"IN.CIR", "k.svg", "link.CIR"}))
        << what;
  }
  TempDirectory dir;
  std::string deck;
};

struct SharedTargetCase {
  Args args;  // after "response"
  const char* refusal;
};

TEST(CommandOutputTargets, AnOutputOnTheInputOrOnAnotherOutputIsRefusedBeforeAnyWrite) {
  const SharedTargetCase cases[] = {
      {{"IN.CIR", "--svg", "IN.CIR"},
       "zandrift: --svg 'IN.CIR' is the same file as the deck FILE 'IN.CIR': an output cannot "
       "replace what is read\n"},
      {{"IN.CIR", "--s2p", "./IN.CIR"},
       "zandrift: --s2p './IN.CIR' is the same file as the deck FILE 'IN.CIR': an output cannot "
       "replace what is read\n"},
      {{"link.CIR", "-o", "IN.CIR"},
       "zandrift: -o 'IN.CIR' is the same file as the deck FILE 'link.CIR': an output cannot "
       "replace what is read\n"},
      {{"IN.CIR", "--svg", "X", "--s2p", "X"},
       "zandrift: --svg 'X' and --s2p 'X' are the same file: each output needs a file of its "
       "own\n"},
      // The same file by its absolute name, filled in below.
      {{"IN.CIR", "-o", "k.svg", "--svg", "ABSOLUTE"}, nullptr},
      {{"IN.CIR", "-o", "X", "--svg", "./X"},
       "zandrift: -o 'X' and --svg './X' are the same file: each output needs a file of its "
       "own\n"},
      {{"IN.CIR", "--svg", "-"},
       "zandrift: the response text (no -o) and --svg '-' both write to standard output: only "
       "one output can go there\n"},
      {{"IN.CIR", "-o", "r.csv", "--svg", "-", "--s2p", "-"},
       "zandrift: --svg '-' and --s2p '-' both write to standard output: only one output can go "
       "there\n"},
  };
  for (SharedTargetCase c : cases) {
    Scratch scratch;
    for (std::string& a : c.args) {
      if (a == "ABSOLUTE") a = (scratch.dir.Path() / "k.svg").string();
    }
    const std::string refusal =
        c.refusal ? c.refusal
                  : "zandrift: -o 'k.svg' and --svg '" + c.args.back() +
                        "' are the same file: each output needs a file of its own\n";
    const auto run = RunCommandLine(With({"response"}, c.args));
    EXPECT_EQ(run.status, 2) << refusal;
    EXPECT_EQ(run.err, refusal);
    EXPECT_EQ(run.out, "") << refusal;
    scratch.ExpectUntouched(refusal);
  }
}

TEST(CommandOutputTargets, OutputsToDifferentFilesAndStandardOutputAreAllWritten) {
  Scratch scratch;
  const auto run = RunCommandLine(
      {"response", "IN.CIR", "--svg", "-", "-o", "r.csv", "--s2p", "r.s2p", "--points", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("<?xml", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("<svg"), std::string::npos);
  EXPECT_TRUE(HasShape(TempDirectory::Read(scratch.dir.Path() / "r.csv"), Shape::kResponseCsv));
  EXPECT_NE(TempDirectory::Read(scratch.dir.Path() / "r.s2p").find("\n# HZ S RI R 50"),
            std::string::npos);
}

TEST(CommandOutputDelivery, AFileThatCannotBeWrittenLeavesEveryOtherOutputAsItWas) {
  Scratch scratch;
  const auto run = RunCommandLine({"response", "IN.CIR", "--svg", "k.svg", "--s2p", "NOPE/x.s2p"});
  EXPECT_EQ(run.status, 76);
  EXPECT_EQ(run.err,
            "zandrift: Path not found writing NOPE/x.s2p (error 76: No such file or directory)\n");
  EXPECT_EQ(run.out, "");
  scratch.ExpectUntouched("a missing directory");
}

// Standard output on a full disk.
class FullOutput final : public OutputFile {
 public:
  void Write(std::string_view) override { ThrowSystemError(ENOSPC, FileOperation::kWrite, "-"); }
  void Finish() override {}
  void Commit() override {}
};

TEST(CommandOutputDelivery, AFullStandardOutputLeavesTheFilesAsTheyWere) {
  Scratch scratch;
  const std::vector<const char*> argv = {"zandrift", "response", "IN.CIR", "--svg",
                                         "k.svg",    "--s2p",    "new.s2p"};
  PosixFileSystem files;
  FullOutput out;
  std::ostringstream err;
  CommandContext context{files, out, err};
  EXPECT_EQ(zd::RunCommandLine(static_cast<int>(argv.size()), argv.data(), context), 61);
  EXPECT_EQ(err.str(),
            "zandrift: Disk full writing standard output (error 61: No space left on device)\n");
  scratch.ExpectUntouched("standard output full");
}

// Columns as a terminal shows them: a UTF-8 sequence is one.
int Columns(const std::string& line) {
  return static_cast<int>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

int WidestLine(const std::string& text) {
  std::istringstream lines(text);
  int widest = 0;
  for (std::string line; std::getline(lines, line);) widest = std::max(widest, Columns(line));
  return widest;
}

struct WidthCase {
  ShellSettings shell;
  Args more;
  int width;  // of the frequency axis line, which runs to the plot's last column
};

TEST(ResponsePlotWidth, TheTerminalsWidthWithinItsLimitsOrWidthAsGiven) {
  const WidthCase cases[] = {
      {{.terminal = true, .columns = 100}, {}, 100},
      {{.terminal = true, .columns = 132}, {"--format", "plot"}, 132},
      {{.terminal = true, .columns = 40}, {}, 60},
      {{.terminal = true, .columns = 1000}, {}, 400},
      {{.terminal = true, .columns = 0}, {}, 80},  // a terminal that does not say
      {{.terminal = false, .columns = 0}, {"--format", "plot"}, 80},
      {{.terminal = false, .columns = 0}, {"--format", "plot", "--width", "120"}, 120},
      {{.terminal = true, .columns = 100}, {"--width", "60"}, 60},
  };
  for (const WidthCase& c : cases) {
    const auto run = RunCommandLine(With(kResponse, c.more), c.shell);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(WidestLine(run.out), c.width) << c.shell.columns << "\n" << run.out;
    // The axis line: the corner, then the axis to the last column.
    const std::size_t corner = run.out.find("\xE2\x94\x94");  // └
    ASSERT_NE(corner, std::string::npos) << run.out;
    const std::size_t start = run.out.rfind('\n', corner) + 1;
    EXPECT_EQ(Columns(run.out.substr(start, run.out.find('\n', corner) - start)), c.width)
        << c.shell.columns;
  }
}

TEST(ResponsePlotWidth, APlotWrittenToAFileKeepsTheClassicWidth) {
  TempDirectory dir;
  const auto run = RunCommandLine(With(kResponse, {"--format", "plot", "-o", "p.txt"}),
                                  {.terminal = true, .columns = 100});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(WidestLine(TempDirectory::Read(dir.Path() / "p.txt")), 80);
}

TEST(ResponsePlotWidth, AWidthOutsideItsRangeIsRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"59", "zandrift: --width '59' is outside the range 60 to 400 (a whole number)\n"},
      {"401", "zandrift: --width '401' is outside the range 60 to 400 (a whole number)\n"},
      {"1e2", "zandrift: --width '1e2' must be a whole number of plain digits, 60 to 400\n"},
  };
  for (const auto& [width, refusal] : cases) {
    const auto run = RunCommandLine(With(kResponse, {"--format", "plot", "--width", width}));
    EXPECT_EQ(run.status, 2) << width;
    EXPECT_EQ(run.err, refusal);
    EXPECT_EQ(run.out, "");
  }
}

bool AllAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

TEST(ResponsePlotCharacters, AsciiOutsideAUtf8CharacterSet) {
  const auto plain =
      RunCommandLine(With(kResponse, {"--format", "plot", "--return-loss"}), {.ascii_only = true});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(AllAscii(plain.out)) << plain.out;
  EXPECT_NE(plain.out.find("\n    +"), std::string::npos) << plain.out;  // the axis corner
  const auto unicode = RunCommandLine(With(kResponse, {"--format", "plot"}));
  EXPECT_FALSE(AllAscii(unicode.out));
  EXPECT_NE(unicode.out.find("\xE2\x96\x88"), std::string::npos);  // █
}

}  // namespace
}  // namespace zd
