// The command line as shell users expect it: help as a command, "did you
// mean" for a slip of the keys, a repeated option or a missing value named as
// typed, and help texts that fit an 80-column terminal.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/command_registry.h"
#include "cli/suggestions.h"
#include "cli/word_wrap.h"
#include "support/command_line_run.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::RunCommandLine;
using testing::TempDirectory;
using Args = std::vector<std::string>;

constexpr std::size_t kTerminalColumns = 80;
// Where CLI11 starts an option's description.
constexpr std::size_t kDescriptionColumn = 30;

// The names of the commands as the program registers them, and help.
std::vector<std::string> CommandNames() {
  CLI::App app;
  std::vector<std::string> names;
  for (const RegisteredCommand& c : AddAllCommands(app)) names.push_back(c.subcommand->get_name());
  names.push_back("help");
  return names;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Characters, not bytes: a UTF-8 sequence is one column.
std::size_t Columns(const std::string& line) {
  return static_cast<std::size_t>(std::count_if(
      line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) >> 6) != 2; }));
}

// The words of a text, whatever blanks and line ends stand between them.
std::string Words(const std::string& text) {
  std::string words;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (blank && (words.empty() || words.back() == ' ')) continue;
    words += blank ? ' ' : c;
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

TEST(HelpCommand, IsTheHelpItStandsForByteForByte) {
  std::vector<std::pair<Args, Args>> cases = {{{"help"}, {"--help"}}};
  for (const std::string& name : CommandNames())
    cases.push_back({{"help", name}, {name, "--help"}});
  for (const auto& [asked, standing_for] : cases) {
    const auto run = RunCommandLine(asked);
    const auto expected = RunCommandLine(standing_for);
    EXPECT_EQ(run.status, 0) << asked.back() << ": " << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Usage: zandrift"), std::string::npos) << run.out;
    EXPECT_EQ(run.out, expected.out) << asked.back();
  }
}

TEST(HelpText, EveryLineFitsTheTerminalAndKeepsEveryDescription) {
  CLI::App app;
  const std::vector<RegisteredCommand> commands = AddAllCommands(app);
  std::vector<std::pair<Args, const CLI::App*>> helps = {{{"--help"}, nullptr},
                                                         {{"help", "--help"}, nullptr}};
  for (const RegisteredCommand& c : commands) {
    helps.push_back({{c.subcommand->get_name(), "--help"}, c.subcommand});
  }
  for (const auto& [args, command] : helps) {
    const auto run = RunCommandLine(args);
    ASSERT_EQ(run.status, 0) << args.front() << ": " << run.err;
    for (const std::string& line : Lines(run.out)) {
      EXPECT_LE(Columns(line), kTerminalColumns) << args.front() << ": " << line;
      // A wrapped description goes on under its column.
      if (line.starts_with("   ")) {
        EXPECT_EQ(line.find_first_not_of(' '), kDescriptionColumn) << args.front() << ": " << line;
      }
    }
    if (command == nullptr) continue;
    // Wrapping moves words to other lines and loses none.
    const std::string words = Words(run.out);
    EXPECT_NE(words.find(Words(command->get_description())), std::string::npos) << args.front();
    EXPECT_NE(words.find(Words(command->get_footer())), std::string::npos) << args.front();
    for (const CLI::Option* option : command->get_options()) {
      EXPECT_NE(words.find(Words(option->get_description())), std::string::npos)
          << args.front() << " " << option->get_name();
    }
  }
}

struct RefusalCase {
  Args args;
  std::string line;  // without "zandrift: " and the line end
};

TEST(ShellRefusals, NameTheSlipAndWhatWasMeant) {
  const RefusalCase cases[] = {
      // Commands: a swap, a unique prefix, nothing close.
      {{"desing", "-f", "b"},
       "'desing' is not a command; did you mean 'design'? The commands are design, response, "
       "order, yield"},
      {{"res"},
       "'res' is not a command; did you mean 'response'? The commands are design, response, order, "
       "yield"},
      {{"hlep"},
       "'hlep' is not a command; did you mean 'help'? The commands are design, response, order, "
       "yield"},
      {{"xyz"}, "'xyz' is not a command; the commands are design, response, order, yield"},
      {{"--vresion"},
       "'--vresion' is not an option; did you mean '--version'? The commands are design, response, "
       "order, yield"},
      // Options of the chosen command, also with a value after "=".
      {{"response", "--frmat", "csv"},
       "'--frmat' is not an option of response; did you mean '--format'?"},
      {{"response", "--fromat=csv"},
       "'--fromat=csv' is not an option of response; did you mean '--format'?"},
      {{"design", "--ord", "3"}, "'--ord' is not an option of design; did you mean '--order'?"},
      {{"design", "-N", "3"}, "'-N' is not an option of design; did you mean '-n'?"},
      {{"design", "--fz", "1k"},
       "'--fz' is not an option of design; did you mean '--fc', '--f1', '--f2', '--f0' or '--fs'?"},
      {{"design", "--es", "E12"},
       "'--es' is not an option of design; did you mean '--eseries', '--eseries-c' or "
       "'--eseries-l'?"},
      {{"order", "--fromat", "json"},
       "'--fromat' is not an option of order; did you mean '--format'?"},
      // Both letters of two wrong is no slip.
      {{"design", "--zz", "50"}, "'--zz' is not an option of design"},
      // help COMMAND takes the names of the commands only.
      {{"help", "nosuch"},
       "'nosuch' is not a command; the commands are design, response, order, yield"},
      {{"help", "ordre"},
       "'ordre' is not a command; did you mean 'order'? The commands are design, response, order, "
       "yield"},
      {{"help", "design", "order"},
       "'order' is not expected: help takes one COMMAND besides its options"},
      // A repeated option, however it was typed.
      {{"design", "-f", "b", "-n", "3", "--fc", "1k", "--fc", "2k"},
       "--fc is given more than once"},
      {{"design", "-f", "b", "-n", "3", "--order", "4", "--fc", "1k"},
       "--order is given more than once (also as -n)"},
      {{"design", "-f", "b", "-n3", "--fc=1k", "-n=4"}, "-n is given more than once"},
      {{"order", "-f", "b", "--fc", "1k", "--fs", "2k", "--as", "20", "--as", "30"},
       "--as is given more than once"},
      // A value missing: at the end, or the next option taken for it.
      {{"design", "-f", "b", "-n", "--fc", "1MHz"}, "-n needs a value"},
      {{"design", "-f", "b", "--order", "--fc", "1MHz"}, "--order needs a value"},
      {{"design", "-f", "b", "-n", "3", "--fc"}, "--fc needs a value"},
      {{"design", "-f", "b", "-n", "3", "--fc="}, "--fc needs a value"},
      {{"design", "-f", "b", "-n", "3", "--fc", "1k", "-o", "--format", "json"},
       "-o needs a value"},
      // CLI11 takes this line: -n as the value of --fc and 3 as the FILE.
      {{"response", "--fc=", "-n", "3"}, "--fc needs a value"},
      {{"design", "-f", "b", "-n", "3", "--fc", "1k", "-o", "--"}, "-o needs a value"},
      // The first mistake along the line is named.
      {{"design", "--bogus", "-n", "--fc", "1k"}, "'--bogus' is not an option of design"},
      {{"design", "-f", "b", "-n", "--fc", "1k", "--bogus"}, "-n needs a value"},
  };
  TempDirectory dir;
  for (const RefusalCase& c : cases) {
    const auto run = RunCommandLine(c.args);
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err, "zandrift: " + c.line + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(TempDirectory::Names(dir.Path()).empty()) << c.line;
  }
}

// What looks like an option is a value where nothing else can be meant.
TEST(ShellRefusals, ValuesThatLookLikeOptionsAreTakenWhereMeant) {
  TempDirectory dir;
  const Args design = {"design", "-f", "b", "-n", "3", "--fc", "1k"};
  Args written = design;
  written.push_back("--output=--x.CIR");
  const auto run = RunCommandLine(written);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(TempDirectory::Names(dir.Path()), std::vector<std::string>{"--x.CIR"});

  const Args accepted[] = {
      {"response", "-f", "b", "-n", "3", "--fc", "1k", "--floor", "-60", "--format", "csv"},
      // A flag said twice says the same.
      {"response", "-f", "b", "-n", "3", "--fc", "1k", "--linear", "--linear", "--format", "csv"},
  };
  for (const Args& args : accepted) {
    const auto accepted_run = RunCommandLine(args);
    EXPECT_EQ(accepted_run.status, 0) << args[8] << ": " << accepted_run.err;
    EXPECT_TRUE(accepted_run.out.starts_with("frequency_hz,")) << accepted_run.out.substr(0, 80);
  }
}

// The fewest insertions, deletions, substitutions and swaps of neighbours
// from one text to each other, found by a breadth-first search over the
// texts the edits reach (up to longest characters): the definition of the
// distance, sharing nothing with the table that computes it.
std::unordered_map<std::string, std::size_t> EditsBySearch(const std::string& from,
                                                           const std::string& alphabet,
                                                           std::size_t longest) {
  std::unordered_map<std::string, std::size_t> edits{{from, 0}};
  std::deque<std::string> queue{from};
  while (!queue.empty()) {
    const std::string text = queue.front();
    queue.pop_front();
    std::vector<std::string> next;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      for (char c : alphabet) {
        if (text.size() < longest) next.push_back(text.substr(0, i) + c + text.substr(i));
        if (i < text.size()) next.push_back(text.substr(0, i) + c + text.substr(i + 1));
      }
      if (i < text.size()) next.push_back(text.substr(0, i) + text.substr(i + 1));
      if (i + 1 < text.size()) {
        std::string swapped = text;
        std::swap(swapped[i], swapped[i + 1]);
        next.push_back(swapped);
      }
    }
    for (const std::string& n : next) {
      if (edits.emplace(n, edits.at(text) + 1).second) queue.push_back(n);
    }
  }
  return edits;
}

std::vector<std::string> AllTexts(const std::string& alphabet, std::size_t longest) {
  std::vector<std::string> texts = {""};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].size() == longest) continue;
    for (char c : alphabet) texts.push_back(texts[i] + c);
  }
  return texts;
}

TEST(Suggestions, DistanceIsTheFewestEditsForEveryPairOfShortTexts) {
  const std::string alphabet = "abc";
  constexpr std::size_t kLongest = 4;
  // Room to insert before deleting.
  constexpr std::size_t kSearchRoom = 2;
  const std::vector<std::string> texts = AllTexts(alphabet, kLongest);
  for (const std::string& from : texts) {
    const auto edits = EditsBySearch(from, alphabet, kLongest + kSearchRoom);
    for (const std::string& to : texts) {
      ASSERT_EQ(DamerauLevenshteinDistance(from, to), edits.at(to)) << from << " -> " << to;
    }
  }
}

TEST(Suggestions, DistanceOfPublishedPairs) {
  // Levenshtein's kitten and sitting; "ca" to "abc" is 2 with a swap edited
  // further, 3 in the restricted form that forbids it.
  EXPECT_EQ(DamerauLevenshteinDistance("kitten", "sitting"), 3u);
  EXPECT_EQ(DamerauLevenshteinDistance("ca", "abc"), 2u);
  EXPECT_EQ(DamerauLevenshteinDistance("desing", "design"), 1u);
  EXPECT_EQ(DamerauLevenshteinDistance("", "order"), 5u);
}

struct CloseCase {
  std::string typed;
  std::vector<std::string> expected;
};

TEST(Suggestions, CloseNamesByCasePrefixAndEdits) {
  const std::vector<std::string> candidates = {"-n",     "--order",  "--fc",      "--fs",
                                               "--form", "--format", "--eseries", "--eseries-c"};
  const CloseCase cases[] = {
      {"-N", {"-n"}},
      {"--FC", {"--fc"}},
      {"--ord", {"--order"}},
      // The beginning of a few names is taken for them before nearer names.
      {"--eser", {"--eseries", "--eseries-c"}},
      {"--fo", {"--form", "--format"}},
      // ... but not of more than three.
      {"--f", {}},
      {"--frmat", {"--format"}},
      {"--fz", {"--fc", "--fs"}},
      {"--fromat", {"--format"}},
      // Two edits in a name of three letters are too many, and one in one.
      {"--fzz", {}},
      {"-x", {}},
      {"--bogus", {}},
  };
  for (const CloseCase& c : cases)
    EXPECT_EQ(CloseNames(c.typed, candidates), c.expected) << c.typed;
}

TEST(Suggestions, DidYouMeanNamesEveryCandidate) {
  EXPECT_EQ(DidYouMean({}), "");
  EXPECT_EQ(DidYouMean({"a"}), "did you mean 'a'?");
  EXPECT_EQ(DidYouMean({"a", "b"}), "did you mean 'a' or 'b'?");
  EXPECT_EQ(DidYouMean({"a", "b", "c"}), "did you mean 'a', 'b' or 'c'?");
}

struct WrapCase {
  std::string text;
  std::size_t width;
  std::vector<std::string> lines;
};

TEST(WordWrap, BreaksAtBlanksWithinTheWidth) {
  const WrapCase cases[] = {
      // A line that fits is left as it is, trailing blanks too.
      {"ten chars.", 10, {"ten chars."}},
      {"fits  ", 6, {"fits  "}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 6, {"one", "two", "three"}},
      // A word wider than the line stands alone, whole.
      {"a E6|E12|E24|E48 b", 5, {"a", "E6|E12|E24|E48", "b"}},
      {"first\n\nsecond line", 6, {"first", "", "second", "line"}},
      {"  indented text here", 10, {"  indented", "  text", "  here"}},
      // µ and Ω are one column each though two bytes.
      {"1 µF 2 Ω", 4, {"1 µF", "2 Ω"}},
      {"", 5, {""}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(WrapWords(c.text, c.width), c.lines) << c.text;
}

}  // namespace
}  // namespace zd
