// What was wrong on a refused command line, found from what CLI11 parsed and
// from the arguments themselves; the first mistake along the line is named.
#include "cli/parse_refusal.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>

#include "cli/suggestions.h"
#include "cli/typed_options.h"

namespace zd {
namespace {

constexpr std::string_view kPositionalMark = "--";
constexpr char kValueSeparator = '=';

// The first argument that CLI11 set aside as not its own: neither an option
// nor an expected value. CLI11 looks for missing required options before it
// complains about these, but the stray argument is what the user got wrong
// (a misspelt option leaves its option missing), so it is reported first.
std::optional<std::string> FirstUnexpected(const CLI::App& app) {
  for (const std::string& argument : app.remaining()) {
    if (argument != kPositionalMark) return argument;
  }
  return std::nullopt;
}

// A command of no group is hidden: a tool the build runs, not one to offer.
bool IsHidden(const CLI::App& command) { return command.get_group().empty(); }

std::string CommandNames(const std::vector<RegisteredCommand>& commands) {
  std::string names;
  for (const RegisteredCommand& c : commands) {
    if (IsHidden(*c.subcommand)) continue;
    names += (names.empty() ? "" : ", ") + c.subcommand->get_name();
  }
  return names;
}

// Every name the options of app answer to, in their order.
std::vector<std::string> OptionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option :
       app.get_options([](const CLI::Option* o) { return o->nonpositional(); })) {
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

std::vector<std::string> SubcommandNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::App* command : app.get_subcommands({})) {
    if (!IsHidden(*command)) names.push_back(command->get_name());
  }
  return names;
}

// What an unknown option was likely meant to be: "--fromat=csv" is compared
// by its name, "--fromat".
std::string SuggestedOption(const std::string& typed, const CLI::App& app) {
  return DidYouMean(CloseNames(typed.substr(0, typed.find(kValueSeparator)), OptionNames(app)));
}

// What a command takes besides its options, for the refusal of an extra
// argument: "options only" or its FILE.
std::string PositionalsOf(const CLI::App& command) {
  std::string names;
  for (const CLI::Option* option :
       command.get_options([](const CLI::Option* o) { return o->get_positional(); })) {
    names += (names.empty() ? "one " : " and one ") + option->get_name();
  }
  return names.empty() ? "options only" : names + " besides its options";
}

// Where text first stands on the command line, the program name at 0.
std::size_t PositionOf(std::span<const char* const> argv, std::string_view text) {
  return static_cast<std::size_t>(std::find(argv.begin(), argv.end(), text) - argv.begin());
}

// A sentence joined after a clause: "...; did you mean 'x'? The commands ..."
// or "...; the commands ...".
std::string ThenCommands(const std::string& suggestion,
                         const std::vector<RegisteredCommand>& commands) {
  const std::string names = CommandNames(commands);
  if (suggestion.empty()) return "; the commands are " + names;
  return "; " + suggestion + " The commands are " + names;
}

std::string NotAnOptionOfProgram(const std::string& typed, const CLI::App& app,
                                 const std::vector<RegisteredCommand>& commands) {
  return "'" + typed + "' is not an option" + ThenCommands(SuggestedOption(typed, app), commands);
}

// An option that needs a value and has none: the last argument, or followed
// by another option, which CLI11 then takes as its value. Absent when every
// option has its value.
std::optional<TypedOption> FirstWithoutValue(const std::vector<TypedOption>& typed,
                                             const CLI::App& command) {
  for (const TypedOption& t : typed) {
    if (!TakesValue(*t.option)) continue;
    if (!t.value || (!t.value_attached &&
                     (*t.value == kPositionalMark || OptionNamed(command, *t.value) != nullptr))) {
      return t;
    }
  }
  return std::nullopt;
}

// An option given twice that may be given once. Flags may be repeated: a
// second --linear says the same again.
std::optional<std::string> FirstRepeated(const std::vector<TypedOption>& typed) {
  for (auto second = typed.begin(); second != typed.end(); ++second) {
    if (!TakesValue(*second->option) ||
        second->option->get_multi_option_policy() != CLI::MultiOptionPolicy::Throw) {
      continue;
    }
    const auto first = std::find_if(
        typed.begin(), second, [&](const TypedOption& t) { return t.option == second->option; });
    if (first == second) continue;
    std::string line = second->name + " is given more than once";
    if (first->name != second->name) line += " (also as " + first->name + ")";
    return line;
  }
  return std::nullopt;
}

// The options typed after the chosen command.
std::vector<TypedOption> TypedOptionsOf(const CLI::App& command,
                                        std::span<const char* const> argv) {
  return TypedOptions(command, argv.subspan(PositionOf(argv, command.get_name()) + 1));
}

}  // namespace

std::optional<std::string> MissingValueRefusal(const CLI::App& app,
                                               std::span<const char* const> argv) {
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  if (chosen.empty()) return std::nullopt;
  const std::optional<TypedOption> without_value =
      FirstWithoutValue(TypedOptionsOf(*chosen[0], argv), *chosen[0]);
  if (!without_value) return std::nullopt;
  return without_value->name + " needs a value";
}

std::string UnknownCommandRefusal(std::string_view typed, const CLI::App& app,
                                  const std::vector<RegisteredCommand>& commands) {
  return "'" + std::string(typed) + "' is not a command" +
         ThenCommands(DidYouMean(CloseNames(typed, SubcommandNames(app))), commands);
}

std::string RefusalOf(const CLI::ParseError& error, const CLI::App& app,
                      std::span<const char* const> argv,
                      const std::vector<RegisteredCommand>& commands) {
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  // Before the command: neither an option of the program nor a command.
  // After "--" a command without a FILE leaves its extras to the program, so
  // these are told apart by where they stand.
  const std::optional<std::string> program_extra = FirstUnexpected(app);
  if (program_extra && (chosen.empty() || PositionOf(argv, *program_extra) <
                                              PositionOf(argv, chosen[0]->get_name()))) {
    return program_extra->starts_with('-') ? NotAnOptionOfProgram(*program_extra, app, commands)
                                           : UnknownCommandRefusal(*program_extra, app, commands);
  }
  if (chosen.empty()) return error.what();
  const CLI::App& command = *chosen[0];
  const std::string& name = command.get_name();
  const std::size_t command_position = PositionOf(argv, name);
  const std::vector<TypedOption> typed = TypedOptionsOf(command, argv);

  std::optional<std::string> extra = FirstUnexpected(command);
  if (!extra) extra = program_extra;
  // A value missing makes CLI11 take the next option as the value, and what
  // follows that option an extra argument: the missing value comes first.
  const std::optional<TypedOption> without_value = FirstWithoutValue(typed, command);
  if (without_value &&
      (!extra || command_position + 1 + without_value->position < PositionOf(argv, *extra))) {
    return without_value->name + " needs a value";
  }
  if (extra) {
    if (extra->starts_with('-')) {
      const std::string suggestion = SuggestedOption(*extra, command);
      return "'" + *extra + "' is not an option of " + name +
             (suggestion.empty() ? "" : "; " + suggestion);
    }
    return "'" + *extra + "' is not expected: " + name + " takes " + PositionalsOf(command);
  }
  if (const std::optional<std::string> repeated = FirstRepeated(typed)) return *repeated;
  return error.what();
}

}  // namespace zd
