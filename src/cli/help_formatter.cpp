// Help lines wrapped to the terminal. A line that fits comes out as CLI11
// writes it, so only the long ones change.
#include "cli/help_formatter.h"

#include <string_view>

#include "cli/word_wrap.h"

namespace zd {
namespace {

// Where an option's or a command's name starts.
constexpr std::string_view kNameIndent = "  ";

// The text wrapped to the help's width, each line ended.
std::string Wrapped(std::string_view text) {
  std::string wrapped;
  for (const std::string& line : WrapWords(text, kHelpColumns)) wrapped += line + '\n';
  return wrapped;
}

// A name in the first column and its description in the second, on the name's
// line when the name leaves room, and on as many lines below as it needs.
std::string TwoColumns(const std::string& name, const std::string& description,
                       std::size_t column) {
  std::string text = std::string(kNameIndent) + name;
  const std::size_t name_width = ColumnCount(text);
  if (name_width < column) {
    text.append(column - name_width, ' ');
  } else if (!description.empty()) {
    text += '\n' + std::string(column, ' ');
  }
  const std::size_t width = kHelpColumns > column ? kHelpColumns - column : 1;
  bool first = true;
  for (const std::string& line : WrapWords(description, width)) {
    if (!first) text += '\n' + std::string(column, ' ');
    text += line;
    first = false;
  }
  return text + '\n';
}

// Text that ends in a line end, wrapped; other text is returned as it is.
std::string WrappedLines(const std::string& text) {
  if (text.empty() || text.back() != '\n') return text;
  return Wrapped(std::string_view(text).substr(0, text.size() - 1));
}

}  // namespace

std::string HelpFormatter::make_option(const CLI::Option* option, bool is_positional) const {
  return TwoColumns(make_option_name(option, is_positional) + make_option_opts(option),
                    make_option_desc(option), get_column_width());
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
  return TwoColumns(command->get_display_name(true), command->get_description(),
                    get_column_width());
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
  return WrappedLines(CLI::Formatter::make_description(app));
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
  return WrappedLines(CLI::Formatter::make_footer(app));
}

}  // namespace zd
