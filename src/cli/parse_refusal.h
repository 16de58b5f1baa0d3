// The program's own words for a command line CLI11 refused: the argument
// that is wrong, named as it was typed, and what was likely meant.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_registry.h"

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace zd {

// The refusal line (without the program's name) for error, raised parsing
// argv into app, whose commands are commands.
std::string RefusalOf(const CLI::ParseError& error, const CLI::App& app,
                      std::span<const char* const> argv,
                      const std::vector<RegisteredCommand>& commands);

// The refusal of a command line that CLI11 accepted although an option in it
// has no value: the option after it was taken for its value ("-o --format").
std::optional<std::string> MissingValueRefusal(const CLI::App& app,
                                               std::span<const char* const> argv);

// The refusal of typed where a command's name belongs.
std::string UnknownCommandRefusal(std::string_view typed, const CLI::App& app,
                                  const std::vector<RegisteredCommand>& commands);

}  // namespace zd
