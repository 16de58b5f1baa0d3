// The options that several commands share: one registration gives them the
// same help in every command, the family's spellings are one table, and a
// deck FILE refuses every option that describes a design.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/design_options.h"
#include "support/command_line_run.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::RunCommandLine;
using Args = std::vector<std::string>;

// The help text of each option line of a command's --help, by every name of
// the option: "  -f,--family FAMILY REQUIRED   b|..." gives "b|..." under -f
// and --family.
std::map<std::string, std::string> OptionHelp(const std::string& command) {
  const auto run = RunCommandLine({command, "--help"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> help;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("  -")) continue;
    const std::size_t names_end = line.find(' ', 2);
    const std::size_t gap = line.find("  ", names_end);
    if (gap == std::string::npos) continue;
    const std::string text = line.substr(line.find_first_not_of(' ', gap));
    std::istringstream names(line.substr(2, names_end - 2));
    for (std::string name; std::getline(names, name, ',');) help[name] = text;
  }
  return help;
}

TEST(SharedOptions, EveryCommandGivesTheSameHelpForTheRequirement) {
  const auto design = OptionHelp("design");
  const auto response = OptionHelp("response");
  const auto order = OptionHelp("order");
  for (const std::string name : {"--family", "--ripple", "--fc", "--fs", "--as"}) {
    ASSERT_TRUE(design.contains(name)) << name;
    EXPECT_FALSE(design.at(name).empty()) << name;
    EXPECT_EQ(response.at(name), design.at(name)) << name;
    EXPECT_EQ(order.at(name), design.at(name)) << name;
  }
  for (const std::string name :
       {"--order", "--rs", "--form", "--eseries", "--eseries-c", "--eseries-l", "--ql", "--qc"}) {
    ASSERT_TRUE(design.contains(name)) << name;
    EXPECT_EQ(response.at(name), design.at(name)) << name;
    EXPECT_FALSE(order.contains(name)) << name;
  }
}

// Every spelling of a family designs that family: the JSON names it.
TEST(SharedOptions, FamilySpellingsInAnyCase) {
  struct Spelling {
    std::string typed;
    std::string family;
  };
  const Spelling spellings[] = {
      {"b", "butterworth"},
      {"Butterworth", "butterworth"},
      {"t", "tchebychev"},
      {"TCHEBYCHEV", "tchebychev"},
      {"chebyshev", "tchebychev"},
      {"Chebyshev", "tchebychev"},
      {"cheb", "tchebychev"},
      {"CHEB", "tchebychev"},
      {"tschebyscheff", "tchebychev"},
      {"Tschebyscheff", "tchebychev"},
  };
  for (const Spelling& s : spellings) {
    Args args = {"design", "-f", s.typed, "-n", "3", "--fc", "1k", "--format", "json"};
    if (s.family == "tchebychev") args.insert(args.end(), {"-r", "0.5"});
    const auto run = RunCommandLine(args);
    ASSERT_EQ(run.status, 0) << s.typed << ": " << run.err;
    EXPECT_NE(run.out.find("\"family\": \"" + s.family + "\""), std::string::npos) << s.typed;
    const auto order = RunCommandLine(
        {"order", "-f", s.typed, "--fc", "1k", "--fs", "3k", "--as", "20", "-r", "0.5"});
    // Butterworth refuses the ripple, so only the Tchebychev spellings pass.
    EXPECT_EQ(order.status, s.family == "tchebychev" ? 0 : 2) << s.typed << ": " << order.err;
  }
  for (const std::string near_miss : {"c", "cheby", "chebychev2", "tsch", ""}) {
    const auto run = RunCommandLine({"design", "-f", near_miss, "-n", "3", "--fc", "1k"});
    EXPECT_EQ(run.status, 2) << near_miss;
    EXPECT_EQ(run.err, "zandrift: --family '" + near_miss +
                           "' is not one of b, butterworth, t, tchebychev\n");
  }
}

// The names come from the registration itself, so an option added to the
// design or the parts is refused with a FILE without a list to keep.
TEST(SharedOptions, DeckFileRefusesEveryDesignAndPartOption) {
  CLI::App names;
  DesignOptions design;
  PartOptions parts;
  std::vector<CLI::Option*> options =
      AddDesignOptions(names, design, DesignOptionSet::kWholeDesign).design_only;
  const std::vector<CLI::Option*> part_options = AddPartOptions(names, parts);
  options.insert(options.end(), part_options.begin(), part_options.end());
  ASSERT_EQ(options.size(), 17u);

  testing::TempDirectory dir;
  ASSERT_EQ(RunCommandLine({"design", "-f", "b", "-n", "3", "--fc", "1MHz", "-o", "D.CIR"}).status,
            0);
  for (const CLI::Option* option : options) {
    const std::string name = option->get_name();
    EXPECT_NE(name, "--fc");
    const auto run = RunCommandLine({"response", "D.CIR", name, "1"});
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_EQ(run.err, "zandrift: a deck FILE and " + name +
                           " exclude each other: the option applies to "
                           "a design\n");
    EXPECT_EQ(run.out, "");
  }
  // --fc names the cutoff the deck's readout refers to.
  const auto with_fc = RunCommandLine({"response", "D.CIR", "--fc", "2MHz", "--format", "csv"});
  EXPECT_EQ(with_fc.status, 0) << with_fc.err;
  EXPECT_NE(with_fc.out.find("# fc 2.0000 MHz"), std::string::npos) << with_fc.out;
}

}  // namespace
}  // namespace zd
