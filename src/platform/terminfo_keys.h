// The key sequences that the terminal's description (terminfo) names, for
// terminals whose keys differ from xterm's (the Linux console's F1 is
// ESC [ [ A, say).
#pragma once

#include <vector>

#include "platform/key_decoding.h"

namespace zd {

// Needs curses started on the terminal.
std::vector<KeySequence> TerminfoKeySequences();

}  // namespace zd
