// `zandrift design` against the interactive dialogue: the same answers give
// the same deck bytes and the same screen lines, with the command line's
// numbers in the engineering syntax.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter/design_data.h"
#include "screens/design_dialogue.h"
#include "screens/screen_helpers.h"
#include "support/command_line_run.h"
#include "support/screen_assertions.h"
#include "support/temp_directory.h"
#include "support/test_session.h"

namespace zd {
namespace {

using testing::RunsUntilIdle;
using testing::SplitLines;
using testing::TempDirectory;
using testing::TestSession;

// One value as the dialogue takes it and as an engineer types it on the
// command line: the same decimal.
struct Typed {
  std::string dialogue;
  std::string command_line;
};

struct Design {
  char family;  // 'b' or 't'
  int order;
  Typed ripple;  // Tchebychev only
  Typed rs;
  Typed fc;
  char form;  // 'c' or 'l'
};

std::vector<Design> Designs() {
  const Typed ripples[] = {{"0.1", "0.1dB"}, {"0.5", "500m"}, {"1", "1"}, {"3", "3DB"}};
  const Typed resistances[] = {
      {"50", "50"}, {"75", "75ohm"}, {"4700", "4k7"}, {"0.0022", "2.2m"}, {"600", "600\xCE\xA9"}};
  const Typed cutoffs[] = {{"1e6", "1MHz"},     {"1000", "1k"},       {"455e3", "455kHz"},
                           {"1.5e6", "1.5meg"}, {"2.2e-3", "2.2mHz"}, {"7.1E6", "7.1e6Hz"}};
  std::vector<Design> designs;
  int i = 0;
  for (char family : {'b', 't'}) {
    for (int n : {1, 2, 7, 13}) {
      for (char form : {'c', 'l'}) {
        designs.push_back({family, n, ripples[i % 4], resistances[i % 5], cutoffs[i % 6], form});
        ++i;
      }
    }
  }
  return designs;
}

// The family as the menu letter gives it to the dialogue.
FilterFamily FamilyOf(const Design& d) { return *ParseFilterFamily(std::string(1, d.family)); }

std::string Describe(const Design& d) {
  return std::string(1, d.family) + " n=" + std::to_string(d.order) + " rs " + d.rs.dialogue +
         " fc " + d.fc.dialogue + " form " + d.form;
}

// The keys of the dialogue from the order to the last key prompt.
void TypeDesign(TestSession& t, const Design& d, const std::string& name) {
  t.keys.Type(std::to_string(d.order)).Enter();
  if (d.family == 't') t.keys.Type(d.ripple.dialogue).Enter();
  t.keys.Type("k").Type(d.rs.dialogue).Enter().Type(d.fc.dialogue).Enter().Type("k");
  t.keys.Type("y").Type(std::string(1, d.form)).Type(name).Enter().Type("k");
}

std::vector<std::string> DesignArguments(const Design& d) {
  std::vector<std::string> args = {
      "design",          "-f",   std::string(1, d.family), "-n", std::to_string(d.order), "--rs",
      d.rs.command_line, "--fc", d.fc.command_line};
  if (d.family == 't') {
    args.push_back("-r");
    args.push_back(d.ripple.command_line);
  }
  return args;
}

// The command line writes its deck to the disk, the dialogue to the session's
// working directory in memory.
TEST(CommandLineDesign, DecksAreByteForByteTheDialoguesDecks) {
  TempDirectory dir;
  for (const Design& d : Designs()) {
    TestSession t;
    TypeDesign(t, d, "DIALOG");
    RunDesignDialogue(t.session, FamilyOf(d));
    ASSERT_TRUE(t.keys.Empty()) << Describe(d);
    const std::string dialogue_deck = t.files.Read("DIALOG.CIR");
    ASSERT_FALSE(dialogue_deck.empty()) << Describe(d);

    std::vector<std::string> args = DesignArguments(d);
    args.insert(args.end(), {"--form", d.form == 'c' ? "shunt" : "series", "-o", "cli.CIR"});
    const auto run = testing::RunCommandLine(args);
    ASSERT_EQ(run.status, 0) << Describe(d) << ": " << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(TempDirectory::Read(dir.Path() / "cli.CIR"), dialogue_deck) << Describe(d);

    // The one-letter form and standard output give the same bytes.
    args = DesignArguments(d);
    args.insert(args.end(), {"--form", std::string(1, d.form), "-o", "-"});
    EXPECT_EQ(testing::RunCommandLine(args).out, dialogue_deck) << Describe(d);
  }
}

std::string TrimmedRow(const TestSession& t, int row) {
  std::string text = t.console.RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The table is the coefficient screen's lines, an empty line and the circuit
// table screen's lines, each as the screen shows it.
TEST(CommandLineDesign, TableIsTheLinesOfTheTwoScreens) {
  for (const Design& d : {Designs()[2], Designs()[13], Designs()[15]}) {
    const auto run = testing::RunCommandLine(DesignArguments(d));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = SplitLines(run.out, "\n");

    TestSession coefficients;
    coefficients.keys.Type(std::to_string(d.order)).Enter();
    if (d.family == 't') coefficients.keys.Type(d.ripple.dialogue).Enter();
    EXPECT_TRUE(RunsUntilIdle([&] { RunDesignDialogue(coefficients.session, FamilyOf(d)); }));
    std::size_t line = 0;
    for (int row = kWorkAreaTop; !TrimmedRow(coefficients, row).empty(); ++row, ++line) {
      ASSERT_LT(line, lines.size());
      EXPECT_EQ(lines[line], TrimmedRow(coefficients, row)) << Describe(d) << " row " << row;
    }
    ASSERT_LT(line, lines.size());
    EXPECT_EQ(lines[line++], "");

    TestSession table;
    table.keys.Type(std::to_string(d.order)).Enter();
    if (d.family == 't') table.keys.Type(d.ripple.dialogue).Enter();
    table.keys.Type("k").Type(d.rs.dialogue).Enter().Type(d.fc.dialogue).Enter();
    EXPECT_TRUE(RunsUntilIdle([&] { RunDesignDialogue(table.session, FamilyOf(d)); }));
    const std::size_t table_lines = 4 + d.order + 2;
    ASSERT_EQ(lines.size(), line + table_lines) << run.out;
    for (std::size_t k = 0; k < table_lines; ++k) {
      EXPECT_EQ(lines[line + k], TrimmedRow(table, kWorkAreaTop + static_cast<int>(k)))
          << Describe(d) << " table line " << k;
    }
  }
}

}  // namespace
}  // namespace zd
