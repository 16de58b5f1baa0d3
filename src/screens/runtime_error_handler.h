// The run-time error handler of the guarded stretches (saving a deck, showing
// a deck, waiting for a key) and the standard report of an untrapped error.
//
// A guarded stretch is a sequence of steps; each step is one operation that
// may fail with a numbered error (an open, one line written or read, a close,
// a console write). While the handler is active, a failed step is reported on
// rows 23..25 and, by the error number, either run again from its start or
// the program is stopped. Everywhere else a numbered error stops the program.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime_error.h"

namespace zd {

struct Session;

struct RuntimeErrorState {
  bool handler_active = false;
  bool handling = false;               // an error while handling is never handed back
  DeviceFault last_device;             // the last device error of the run
  std::string place = "main program";  // the stretch running now
};

// Thrown out of HandleRuntimeError when Escape is pressed at its file-name
// prompt: the operation of the guarded stretch is given up. The screen that
// began the stretch catches it (a showing returns to the main menu, a save
// writes nothing).
struct OperationAbandoned {};

// Makes HandleRuntimeError the active handler for the lifetime of the scope.
class GuardedStretch {
 public:
  GuardedStretch(Session& session, std::string_view place);
  ~GuardedStretch();
  GuardedStretch(const GuardedStretch&) = delete;
  GuardedStretch& operator=(const GuardedStretch&) = delete;

 private:
  Session& session_;
  std::string outer_place_;
};

// Entered for a numbered error of a step. Returns when the step is to be run
// again; otherwise throws (the untrapped error, the program's end, or
// OperationAbandoned).
void HandleRuntimeError(Session& session, const RuntimeError& error);

// Runs one step; a failure while the handler is active goes to the handler,
// and the step runs again until it succeeds or the program stops.
template <typename Step>
void RunGuardedStep(Session& session, Step&& step) {
  for (;;) {
    try {
      std::forward<Step>(step)();
      return;
    } catch (const RuntimeError& error) {
      HandleRuntimeError(session, error);
    }
  }
}

// The standard report of an untrapped error; ends the program by throwing
// ProgramExit with the error number as the exit status.
[[noreturn]] void ReportUntrappedError(Session& session, const RuntimeError& error);

}  // namespace zd
