// Ending the program: thrown from wherever the program decides to stop and
// caught in main, so that open files are discarded or closed by their
// destructors and the terminal is restored before the process exits.
#pragma once

#include <string>

namespace zd {

struct ProgramExit {
  int status = 0;
  // Written to stderr once the terminal is restored; empty for none.
  std::string message;
};

}  // namespace zd
