// Reading the option names back from the arguments. CLI11 keeps the values
// it parsed but not the names they came with.
#include "cli/typed_options.h"

#include <CLI/CLI.hpp>

#include <string_view>

namespace zd {
namespace {

constexpr std::string_view kLongPrefix = "--";
constexpr std::string_view kPositionalMark = "--";
constexpr char kShortPrefix = '-';
constexpr char kValueSeparator = '=';
// "-n" is a short name of two characters; what follows it is its value.
constexpr std::size_t kShortNameLength = 2;

const CLI::Option* NonPositionalNamed(const CLI::App& app, const std::string& name) {
  const CLI::Option* option = app.get_option_no_throw(name);
  return option != nullptr && option->nonpositional() ? option : nullptr;
}

// The option an argument names and the value written with it, if any.
struct NamedArgument {
  const CLI::Option* option = nullptr;
  std::string name;
  std::optional<std::string> value;
};

NamedArgument ReadArgument(const CLI::App& command, std::string_view argument) {
  if (argument.size() < kShortNameLength || argument.front() != kShortPrefix) return {};
  const std::size_t separator = argument.find(kValueSeparator);
  const std::string name(argument.substr(0, separator));
  std::optional<std::string> value;
  if (separator != std::string_view::npos) value = std::string(argument.substr(separator + 1));
  if (const CLI::Option* option = NonPositionalNamed(command, name)) {
    // An empty value after "=" is no value: CLI11 then takes the next argument.
    if (value && value->empty()) value.reset();
    return {option, name, value};
  }
  if (argument.starts_with(kLongPrefix)) return {};
  // A short name with its value run on: "-n3".
  const std::string short_name(argument.substr(0, kShortNameLength));
  const CLI::Option* option = NonPositionalNamed(command, short_name);
  if (option == nullptr || !TakesValue(*option)) return {};
  std::string rest(argument.substr(kShortNameLength));
  if (rest.starts_with(kValueSeparator)) rest.erase(0, 1);
  return {option, short_name, rest.empty() ? std::nullopt : std::optional(rest)};
}

}  // namespace

bool TakesValue(const CLI::Option& option) { return option.get_items_expected_min() > 0; }

const CLI::Option* OptionNamed(const CLI::App& app, std::string_view text) {
  if (!text.starts_with(kShortPrefix)) return nullptr;
  const std::string name(text.substr(0, text.find(kValueSeparator)));
  if (const CLI::Option* option = NonPositionalNamed(app, name)) return option;
  const CLI::App* parent = app.get_parent();
  return parent != nullptr ? NonPositionalNamed(*parent, name) : nullptr;
}

std::vector<TypedOption> TypedOptions(const CLI::App& command,
                                      std::span<const char* const> arguments) {
  std::vector<TypedOption> typed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == kPositionalMark) break;
    NamedArgument named = ReadArgument(command, argument);
    if (named.option == nullptr) continue;
    TypedOption entry{named.option, named.name, i, named.value, named.value.has_value()};
    if (TakesValue(*named.option) && !entry.value && i + 1 < arguments.size()) {
      entry.value = arguments[++i];
    }
    typed.push_back(std::move(entry));
  }
  return typed;
}

}  // namespace zd
