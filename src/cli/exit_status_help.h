// The exit statuses as every help text gives them, in one wording, with the
// parts that apply to what the command reads and writes.
#pragma once

#include <string>

namespace zd {

struct CommandTraits {
  // A deck FILE whose lines can be refused like an option.
  bool reads_decks = false;
  // Files other than standard output, left as they were on a file error.
  bool writes_files = false;
};

// The footer of a help text: the exit statuses, in lines of at most 80
// columns.
std::string ExitStatusHelp(CommandTraits traits);

}  // namespace zd
