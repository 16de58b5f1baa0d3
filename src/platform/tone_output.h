// The tone generator of the real program: the sound card when one opens,
// otherwise the terminal bell.
#pragma once

#include <memory>

#include "platform/tone_generator.h"

namespace zd {

class TerminalSession;

// Tones on the "default" sound device, played by a worker thread; nullptr
// when no device opens or the program was built without ALSA.
std::unique_ptr<ToneGenerator> OpenAlsaTones();
// Tones as terminal bells: a burst of tones close together rings once.
std::unique_ptr<ToneGenerator> MakeTerminalBellTones(TerminalSession& terminal);

inline std::unique_ptr<ToneGenerator> MakeToneGenerator(TerminalSession& terminal) {
  if (auto card = OpenAlsaTones()) return card;
  return MakeTerminalBellTones(terminal);
}

}  // namespace zd
