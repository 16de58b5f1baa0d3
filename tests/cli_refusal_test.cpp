// Refused command lines: one line on the error stream naming the option, its
// text and what is accepted, exit status 2, and nothing written anywhere.
// The ranges named are checked by running their ends and the singles beside
// them.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "support/command_line_run.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::TempDirectory;
using Args = std::vector<std::string>;

struct Case {
  Args args;
  std::string line;  // the error line without "zandrift: " and the line end
};

TEST(CommandLineRefusals, OneLineExitTwoNothingWritten) {
  const Case cases[] = {
      {{"design", "-f", "b", "-n", "14", "--fc", "1k"},
       "--order '14' is outside the range 1 to 13 (a whole number)"},
      {{"design", "-f", "b", "-n", "0", "--fc", "1k"},
       "--order '0' is outside the range 1 to 13 (a whole number)"},
      {{"design", "-f", "b", "-n", "7.5", "--fc", "1k"},
       "--order '7.5' must be a whole number of plain digits, 1 to 13"},
      {{"design", "-f", "b", "-n", "1e1", "--fc", "1k"},
       "--order '1e1' must be a whole number of plain digits, 1 to 13"},
      {{"design", "-f", "b", "-n", "seven", "--fc", "1k"},
       "--order 'seven' must be a whole number of plain digits, 1 to 13"},
      {{"design", "-f", "x", "-n", "3", "--fc", "1k"},
       "--family 'x' is not one of b, butterworth, t, tchebychev"},
      {{"design", "-f", "b", "-n", "3", "--fc", "1k", "--form", "shunted"},
       "--form 'shunted' is not one of shunt, series, c, l"},
      {{"design", "-f", "b", "-n", "3", "--fc", "1k", "--format", "pdf"},
       "--format 'pdf' is not one of table, deck, json, csv, schematic, kicad, ltspice"},
      {{"design", "-f", "b", "-n", "3", "-r", "0.5", "--fc", "1k"},
       "--ripple '0.5' is refused: a Butterworth design has no ripple"},
      {{"design", "-f", "t", "-n", "3", "--fc", "1k"},
       "--ripple is required for a Tchebychev design"},
      {{"design", "-f", "t", "-n", "3", "-r", "half", "--fc", "1k"},
       "--ripple: no digits in 'half'"},
      {{"design", "-f", "b", "-n", "3", "--rs", "50ohmz", "--fc", "1k"},
       "--rs: 'ohmz' in '50ohmz' is neither an SI prefix nor ohm"},
      {{"design", "-f", "b", "-n", "3", "--fc", "14mhz"},
       "--fc: '14mhz' is ambiguous: write 14MHz for megahertz or 14mHz for millihertz"},
      {{"design", "-f", "b", "-n", "3"}, "--fc is required"},
      {{"design", "-f", "b", "-n", "3", "--fc", "1k", "--bogus"},
       "'--bogus' is not an option of design"},
      {{"desing", "-f", "b", "-n", "3", "--fc", "1k"},
       "'desing' is not a command; did you mean 'design'? The commands are design, response, "
       "order, yield"},
      {{"--bogus"}, "'--bogus' is not an option; the commands are design, response, order, yield"},
  };
  TempDirectory dir;
  for (const Case& c : cases) {
    Args args = c.args;
    args.insert(args.end(), {"-o", "out.CIR"});
    const auto run = testing::RunCommandLine(args);
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err, "zandrift: " + c.line + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(TempDirectory::Names(dir.Path()).empty()) << c.line;
  }
}

// An argument that is neither an option nor an expected value is named
// first, whatever else is missing: CLI11 on its own reports a missing
// required option first, so that "design --bogus" said "--family is
// required".
TEST(CommandLineRefusals, UnexpectedArgumentsAreNamedBeforeMissingOptions) {
  const Case cases[] = {
      {{"design", "--bogus"}, "'--bogus' is not an option of design"},
      {{"design", "-f", "b", "--bogus", "-n", "3"}, "'--bogus' is not an option of design"},
      {{"design", "--bogus=3"}, "'--bogus=3' is not an option of design"},
      {{"design", "-x"}, "'-x' is not an option of design"},
      {{"design", "extra"}, "'extra' is not expected: design takes options only"},
      {{"design", "-f", "b", "-n", "3", "--fc", "1k", "--", "x"},
       "'x' is not expected: design takes options only"},
      {{"response", "--bogus"}, "'--bogus' is not an option of response"},
      {{"response", "A.CIR", "B.CIR"},
       "'B.CIR' is not expected: response takes one FILE besides its options"},
      {{"order", "--bogus"}, "'--bogus' is not an option of order"},
      {{"order", "-f", "t", "x"}, "'x' is not expected: order takes options only"},
      {{"--bogus", "design"},
       "'--bogus' is not an option; the commands are design, response, order, yield"},
      {{"desing", "-f", "b"},
       "'desing' is not a command; did you mean 'design'? The commands are design, response, "
       "order, yield"},
      // The first of several is named.
      {{"design", "--one", "--two"}, "'--one' is not an option of design"},
  };
  TempDirectory dir;
  for (const Case& c : cases) {
    const auto run = testing::RunCommandLine(c.args);
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err, "zandrift: " + c.line + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(TempDirectory::Names(dir.Path()).empty()) << c.line;
  }
}

std::string SingleText(float v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

struct RangeCase {
  Args args;  // everything but the refused option
  std::string option;
  std::string value;  // refused
};

// The value of a bound as the refusal shows it ("5.878e-39 ohm", "133.0 dB",
// "10.00 Gohm"), read with a prefix table of its own.
double BoundValue(const std::string& number, const std::string& prefix) {
  const std::pair<std::string, double> kPrefixes[] = {
      {"", 1.0},  {"f", 1e-15}, {"p", 1e-12}, {"n", 1e-9}, {"u", 1e-6}, {"m", 1e-3},
      {"k", 1e3}, {"M", 1e6},   {"G", 1e9},   {"T", 1e12}, {"P", 1e15}};
  for (const auto& [symbol, scale] : kPrefixes) {
    if (symbol == prefix) return std::strtod(number.c_str(), nullptr) * scale;
  }
  ADD_FAILURE() << "no prefix " << prefix;
  return 0.0;
}

// The range in the message is rounded inwards to four digits: its ends as
// shown pass, and values a fifth of a percent beyond them are refused (the
// rounding moves a bound by less than a tenth of a percent).
TEST(CommandLineRefusals, NamedRangesAreTheAcceptedValues) {
  const RangeCase cases[] = {
      {{"design", "-f", "t", "-n", "4", "--fc", "1k"}, "-r", "300dB"},
      {{"design", "-f", "t", "-n", "13", "--fc", "1k"}, "-r", "1e-7"},
      {{"design", "-f", "t", "-n", "1", "--fc", "1k"}, "-r", "1e-9"},
      {{"design", "-f", "b", "-n", "3", "--fc", "1k"}, "--rs", "1e-45"},
      // The even Tchebychev series-inductor load is Rs / g(n+1).
      {{"design", "-f", "t", "-n", "4", "-r", "3", "--fc", "1k"}, "--rs", "3e38"},
      {{"design", "-f", "b", "-n", "3", "--fc", "1k"}, "--rs", "1e39"},
      // Source current 2 / Rs beyond the single range.
      {{"design", "-f", "b", "-n", "3", "--fc", "1k"}, "--rs", "5e-39"},
      {{"design", "-f", "b", "-n", "3"}, "--fc", "1e-45"},
      // The transient times beyond the single range.
      {{"design", "-f", "b", "-n", "3", "--rs", "1"}, "--fc", "1e-38"},
      // The sweep's end, 20 fc, beyond the single range.
      {{"design", "-f", "b", "-n", "3"}, "--fc", "5.4e37"},
      // A capacitor of the ladder below the smallest single.
      {{"design", "-f", "b", "-n", "13", "--rs", "1G"}, "--fc", "1e36"},
  };
  const std::regex range(
      "is outside the range (\\S+) ([a-zA-Z]?)(ohm|Hz|dB) to (\\S+) ([a-zA-Z]?)(ohm|Hz|dB) ");
  const double largest = std::numeric_limits<float>::max();
  for (const RangeCase& c : cases) {
    Args args = c.args;
    args.insert(args.end(), {c.option, c.value});
    const auto run = testing::RunCommandLine(args);
    ASSERT_EQ(run.status, 2) << c.option << " " << c.value << ": " << run.err;
    EXPECT_NE(run.err.find(" '" + c.value + "' "), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.err, m, range)) << run.err;
    const auto status_with = [&](const std::string& v) {
      Args trial = c.args;
      trial.insert(trial.end(), {c.option, v, "--format", "json"});
      return testing::RunCommandLine(trial).status;
    };
    const std::string lowest_text = m.str(1) + m.str(2) + m.str(3);
    const std::string highest_text = m.str(4) + m.str(5) + m.str(6);
    EXPECT_EQ(status_with(lowest_text), 0) << c.option << " " << lowest_text;
    EXPECT_EQ(status_with(highest_text), 0) << c.option << " " << highest_text;
    const double lowest = BoundValue(m.str(1), m.str(2));
    const double highest = BoundValue(m.str(4), m.str(5));
    EXPECT_EQ(status_with(SingleText(static_cast<float>(lowest * 0.998))), 2)
        << c.option << " below " << lowest_text;
    if (highest * 1.002 < largest) {
      EXPECT_EQ(status_with(SingleText(static_cast<float>(highest * 1.002))), 2)
          << c.option << " above " << highest_text;
    }
  }
}

// The exact lines of range refusals whose ends follow from the single range
// (FLT_MAX = 3.4028235e38): a Butterworth source resistance of 2 / FLT_MAX
// (the source current) to FLT_MAX (its load equals Rs), a cutoff up to
// FLT_MAX / 20 (the sweep's end) and at 50 ohm down to 100 / (2 pi FLT_MAX),
// each rounded inwards to four digits; a value of 0 or below is told to be
// above 0.
TEST(CommandLineRefusals, RangesAreReadableInTheOptionsUnit) {
  const Case cases[] = {
      {{"design", "-f", "b", "-n", "3", "--fc", "1k", "--rs", "1e39"},
       "--rs '1e39' is outside the range 5.878e-39 ohm to 3.402e+38 ohm for this design"},
      {{"design", "-f", "b", "-n", "3", "--fc", "1k", "--rs", "1e-45"},
       "--rs '1e-45' is outside the range 5.878e-39 ohm to 3.402e+38 ohm for this design"},
      {{"design", "-f", "b", "-n", "3", "--fc", "5.4e37"},
       "--fc '5.4e37' is outside the range 4.678e-38 Hz to 1.701e+37 Hz for this design at "
       "--rs 50"},
      {{"design", "-f", "b", "-n", "3", "--fc", "0"}, "--fc '0' must be above 0 Hz"},
      {{"design", "-f", "b", "-n", "3", "--fc", "-1kHz"}, "--fc '-1kHz' must be above 0 Hz"},
      {{"design", "-f", "b", "-n", "3", "--fc", "1k", "--rs", "0"}, "--rs '0' must be above 0 ohm"},
      {{"design", "-f", "b", "-n", "3", "--fc", "1k", "--rs", "-50"},
       "--rs '-50' must be above 0 ohm"},
      {{"design", "-f", "t", "-n", "3", "--fc", "1k", "-r", "0"},
       "--ripple '0' must be above 0 dB"},
      {{"response", "-f", "b", "-n", "3", "--fc", "0"}, "--fc '0' must be above 0 Hz"},
  };
  for (const Case& c : cases) {
    const auto run = testing::RunCommandLine(c.args);
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err, "zandrift: " + c.line + "\n");
    EXPECT_EQ(run.out, "");
  }
}

// A file error: the program's message and number, the number as the exit
// status, and no file.
TEST(CommandLineFileErrors, MessageAndNumberAsExitStatus) {
  TempDirectory dir;
  const auto run = testing::RunCommandLine(
      {"design", "-f", "b", "-n", "3", "--fc", "1k", "-o", "missing/out.CIR"});
  EXPECT_EQ(run.status, 76);
  EXPECT_EQ(run.err,
            "zandrift: Path not found writing missing/out.CIR (error 76: No such file or "
            "directory)\n");
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(TempDirectory::Names(dir.Path()).empty());
}

// The reason after the number is the system's for a failure it reported and
// the program's own for a name it refused; an empty name is called empty.
TEST(CommandLineFileErrors, ReasonFollowsTheNumber) {
  TempDirectory dir;
  std::filesystem::create_directory("adir");
  std::filesystem::create_symlink("nowhere/X.CIR", "LINK.CIR");
  const Case cases[] = {
      {{"-o", "adir"}, "Path/File access error writing adir (error 75: Is a directory)"},
      {{"-o", "adir/"}, "Path/File access error writing adir/ (error 75: Is a directory)"},
      {{"-o", "LINK.CIR"},
       "Path/File access error writing LINK.CIR (error 75: a link to a file that does not "
       "exist)"},
      {{"-o", ""}, "Bad file name writing an empty file name (error 64)"},
  };
  for (const Case& c : cases) {
    Args args = {"design", "-f", "b", "-n", "3", "--fc", "1k"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = testing::RunCommandLine(args);
    EXPECT_EQ(run.err, "zandrift: " + c.line + "\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(TempDirectory::Names(dir.Path()), (std::vector<std::string>{"LINK.CIR", "adir"}));
}

// A full disk leaves an earlier file of the name as it was and no
// temporary file beside it.
TEST(CommandLineFileErrors, FullDiskKeepsTheEarlierFile) {
  TempDirectory dir;
  if (!dir.MountTmpfs("tiny", "size=4k")) GTEST_SKIP() << "cannot mount tmpfs";
  const auto earlier = dir.Path() / "tiny" / "out.CIR";
  TempDirectory::Write(earlier, "earlier deck\r\n");
  // Fill the rest of the file system.
  TempDirectory::Write(dir.Path() / "tiny" / "filler", std::string(8192, 'x'));
  const auto run = testing::RunCommandLine(
      {"design", "-f", "b", "-n", "13", "--fc", "1k", "-o", "tiny/out.CIR"});
  EXPECT_EQ(run.status, 61) << run.err;
  EXPECT_EQ(run.err,
            "zandrift: Disk full writing tiny/out.CIR (error 61: No space left on device)\n");
  EXPECT_EQ(TempDirectory::Read(earlier), "earlier deck\r\n");
  EXPECT_EQ(TempDirectory::Names(dir.Path() / "tiny"),
            (std::vector<std::string>{"filler", "out.CIR"}));
}

}  // namespace
}  // namespace zd
