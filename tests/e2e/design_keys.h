// The keys that take the real program from its main screen through a design
// to the save of its deck, shared by the end-to-end tests.
#pragma once

#include <string>

#include "e2e/tmux_session.h"

namespace zd::e2e {

// A fifth-order Butterworth design of 50 ohm at 1 MHz, shunt capacitor first,
// saved as name (".CIR" is appended by the program); without the Enter that
// starts the save when asked.
inline void SaveDesignAs(TmuxSession& tmux, const std::string& name, bool start = true) {
  tmux.SendText("b5");
  tmux.SendKey("Enter");
  tmux.SendText("k50");
  tmux.SendKey("Enter");
  tmux.SendText("1e6");
  tmux.SendKey("Enter");
  tmux.SendText("kyc");
  tmux.SendText(name);
  if (start) tmux.SendKey("Enter");
}

}  // namespace zd::e2e
