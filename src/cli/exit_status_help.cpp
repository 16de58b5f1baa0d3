// The exit status lines of the help texts.
#include "cli/exit_status_help.h"

#include "cli/command_context.h"

namespace zd {

std::string ExitStatusHelp(CommandTraits traits) {
  return "Exit status: " + std::to_string(kExitSuccess) + " done, " + std::to_string(kExitRefused) +
         " a refused option" + (traits.reads_decks ? " or deck line" : "") +
         " (one line on stderr),\n"
         "otherwise the number of the file error whose message is on stderr" +
         (traits.writes_files ? ";\nan earlier file of that name is then left as it was." : ".");
}

}  // namespace zd
