// The keys that take the real program from its main screen through a design
// to the save of its deck, shared by the end-to-end tests.
#pragma once

#include <string>

#include "e2e/tmux_session.h"

namespace zd::e2e {

// A Butterworth design of order at 50 ohm and 1 MHz, shunt capacitor first,
// saved as name (".CIR" is appended by the program); without the Enter that
// starts the save when asked.
inline void SaveButterworthAs(TmuxSession& tmux, int order, const std::string& name,
                              bool start = true) {
  tmux.SendText("b" + std::to_string(order));
  tmux.SendKey("Enter");
  tmux.SendText("k50");
  tmux.SendKey("Enter");
  tmux.SendText("1e6");
  tmux.SendKey("Enter");
  tmux.SendText("kyc");
  tmux.SendText(name);
  if (start) tmux.SendKey("Enter");
}

// The fifth-order design.
inline void SaveDesignAs(TmuxSession& tmux, const std::string& name, bool start = true) {
  SaveButterworthAs(tmux, 5, name, start);
}

}  // namespace zd::e2e
