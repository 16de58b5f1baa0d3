// The tone generator of the real program: the sound card when one opens at
// the first tone, otherwise the terminal bell.
#pragma once

#include <memory>

#include "platform/tone_device.h"
#include "platform/tone_generator.h"

namespace zd {

class TerminalSession;

// The ALSA device the tones play on.
constexpr const char* kSoundDevice = "default";

// An ALSA playback device by name; nullptr when it does not open, the ALSA
// library is not installed, or the program was built without ALSA.
std::unique_ptr<ToneDevice> OpenAlsaDevice(const char* device_name);
// Tones as terminal bells: a burst of tones close together rings once.
std::unique_ptr<ToneGenerator> MakeTerminalBellTones(TerminalSession& terminal);

// Nothing of the sound device is touched before the first tone.
inline std::unique_ptr<ToneGenerator> MakeToneGenerator(TerminalSession& terminal) {
  return MakeDeviceTones([] { return OpenAlsaDevice(kSoundDevice); },
                         MakeTerminalBellTones(terminal));
}

}  // namespace zd
