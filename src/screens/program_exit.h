// Ending the program: thrown from wherever the program decides to stop and
// caught in main, so that open files are discarded or closed by their
// destructors and the terminal is restored before the process exits.
#pragma once

#include <string>
#include <utility>

namespace zd {

// The status of an ordinary end: quitting, or a printer out of paper. An
// untrapped error ends with its error number instead.
constexpr int kNormalExitStatus = 0;

struct ProgramExit {
  explicit ProgramExit(int exit_status = kNormalExitStatus, std::string error_message = {},
                       std::string farewell_text = {})
      : status(exit_status),
        message(std::move(error_message)),
        farewell(std::move(farewell_text)) {}

  int status;
  // Written to stderr once the terminal is restored; empty for none.
  std::string message;
  // Written to stdout once the terminal is restored, so the last word of the
  // program stays in view when the shell's screen comes back.
  std::string farewell;
};

}  // namespace zd
