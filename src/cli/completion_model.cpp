// The walk over the application's commands and options, and the name
// tables whose names an option's value completes to.
#include "cli/completion_model.h"

#include <CLI/CLI.hpp>

#include <string_view>

#include "cli/option_values.h"

namespace zd {
namespace {

// The type name of the options whose value is a file's name.
constexpr std::string_view kFileTypeName = "FILE";

// The names a shell offers: those the help lists first, not the short
// alternatives nor those merely accepted.
template <typename Value, std::size_t N>
std::vector<std::string> OfferedNames(const std::array<NamedValue<Value>, N>& table) {
  std::vector<std::string> names;
  for (const NamedValue<Value>& entry : table) {
    if (entry.listing == NameListing::kShown) names.emplace_back(entry.name);
  }
  return names;
}

// The table of an option's value, by the option's long name; --format has
// one table for each command.
std::vector<std::string> ValueNames(std::string_view command, std::string_view option) {
  if (option == "family") return OfferedNames(kFamilyNames);
  if (option == "form") return OfferedNames(kFormNames);
  if (option == "band") return OfferedNames(kBandNames);
  if (option.starts_with("eseries")) return OfferedNames(kESeriesNames);
  if (option == "format") {
    if (command == "design") return OfferedNames(kDesignFormatNames);
    if (command == "response") return OfferedNames(kResponseFormatNames);
    if (command == "order") return OfferedNames(kOrderFormatNames);
  }
  return {};
}

// The first line of a help text, which is what a shell shows beside a name.
std::string OneLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  const std::size_t sentence = line.find(". ");
  if (sentence != std::string::npos) line.resize(sentence);
  return line;
}

CompletedValue ValueOf(const CLI::Option& option, const std::vector<std::string>& names) {
  if (option.get_type_size_max() == 0 || option.get_items_expected_max() == 0) {
    return CompletedValue::kNone;
  }
  if (!names.empty()) return CompletedValue::kNames;
  return option.get_type_name() == kFileTypeName ? CompletedValue::kFile : CompletedValue::kFree;
}

std::vector<CompletionOption> OptionsOf(const CLI::App& app, std::string_view command) {
  std::vector<CompletionOption> options;
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_positional() && option->get_lnames().empty() && option->get_snames().empty()) {
      continue;
    }
    if (option->get_group().empty()) continue;
    CompletionOption o;
    o.short_names = option->get_snames();
    o.long_names = option->get_lnames();
    o.description = OneLine(option->get_description());
    o.names = o.long_names.empty() ? std::vector<std::string>{}
                                   : ValueNames(command, o.long_names.front());
    o.value = ValueOf(*option, o.names);
    options.push_back(std::move(o));
  }
  return options;
}

}  // namespace

CompletionModel ReadCompletionModel(const CLI::App& app) {
  CompletionModel model;
  model.program = app.get_name();
  model.options = OptionsOf(app, "");
  std::vector<std::string> command_names;
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    if (sub->get_group().empty()) continue;  // hidden
    CompletionCommand command;
    command.name = sub->get_name();
    command.description = OneLine(sub->get_description());
    command.options = OptionsOf(*sub, command.name);
    for (const CLI::Option* option : sub->get_options()) {
      if (!option->nonpositional()) {
        command.argument =
            option->get_name() == "COMMAND" ? CompletedValue::kNames : CompletedValue::kFile;
      }
    }
    command_names.push_back(command.name);
    model.commands.push_back(std::move(command));
  }
  // The help command's argument is another command.
  for (CompletionCommand& command : model.commands) {
    if (command.argument == CompletedValue::kNames) command.argument_names = command_names;
  }
  return model;
}

}  // namespace zd
