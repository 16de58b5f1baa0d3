// What the shell completions offer, read off the application as registered:
// each visible command, its options, whether an option takes a value and
// the names that value may be, so that a completion cannot drift from the
// options the program accepts.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace zd {

enum class CompletedValue {
  kNone,   // a flag
  kFree,   // a number or text the shell cannot guess
  kNames,  // one of CompletionOption::names
  kFile,
};

struct CompletionOption {
  std::vector<std::string> short_names;  // without their dash: "f"
  std::vector<std::string> long_names;   // without their dashes: "family"
  std::string description;               // one line
  CompletedValue value = CompletedValue::kNone;
  std::vector<std::string> names;
};

struct CompletionCommand {
  std::string name;
  std::string description;  // one line
  std::vector<CompletionOption> options;
  // What a word that is not an option completes to (a FILE, a COMMAND).
  CompletedValue argument = CompletedValue::kNone;
  std::vector<std::string> argument_names;
};

struct CompletionModel {
  std::string program;
  std::vector<CompletionOption> options;  // of the program itself
  std::vector<CompletionCommand> commands;
};

CompletionModel ReadCompletionModel(const CLI::App& app);

}  // namespace zd
