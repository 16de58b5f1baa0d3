// A sound device as the tone worker drives it, and the worker that plays the
// queued tones on it: the device is opened by the worker when the first tone
// is asked for, so that nothing of it stands between the start of the
// program and its first frame.
#pragma once

#include <functional>
#include <memory>

#include "platform/tone_generator.h"

namespace zd {

class ToneDevice {
 public:
  virtual ~ToneDevice() = default;
  // Plays one square-wave tone to its end; false when the device has failed
  // for good.
  virtual bool Play(double hertz, double seconds) = 0;
  // Lets the tones written so far play out; called after the last tone of a
  // burst, so the device waits, ready, for the next one.
  virtual void Drain() = 0;
};

// Opens the device; nullptr when there is none to open.
using ToneDeviceOpener = std::function<std::unique_ptr<ToneDevice>()>;

// Tones played one after another by a worker thread, started with the first
// tone; the worker opens the device with `open`. The first tone waits for that
// open to succeed or fail, and every tone goes to `fallback` once no device
// opened or the device failed.
std::unique_ptr<ToneGenerator> MakeDeviceTones(ToneDeviceOpener open,
                                               std::unique_ptr<ToneGenerator> fallback);

}  // namespace zd
