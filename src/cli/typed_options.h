// The options of a command as the user typed them, read from the arguments
// after the command's name, for refusals that name an option as it was typed.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace zd {

struct TypedOption {
  const CLI::Option* option = nullptr;
  // The name as typed: "-n" of "-n3", "--fc" of "--fc=1k".
  std::string name;
  // Where it stands among the arguments.
  std::size_t position = 0;
  // The value written with the name ("3" of "-n3"), or the next argument.
  std::optional<std::string> value;
  // Whether the value was written with the name, so meant as it stands even
  // when it looks like an option: "--output=--x".
  bool value_attached = false;
};

// The options of command among arguments, in their order, up to a "--" that
// ends them. An option that takes a value takes the next argument when none
// is written with it, whatever that argument is, as CLI11 does.
std::vector<TypedOption> TypedOptions(const CLI::App& command,
                                      std::span<const char* const> arguments);

// The option of app (or of its parent, the program) that text names, with or
// without a value written after "=".
const CLI::Option* OptionNamed(const CLI::App& app, std::string_view text);

// Whether an option is given a value on the command line (rather than set by
// being named, as a flag is).
bool TakesValue(const CLI::Option& option);

}  // namespace zd
