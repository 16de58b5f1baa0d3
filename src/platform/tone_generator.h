// The tone generator: tones queued and played one after another while the
// program goes on.
#pragma once

namespace zd {

// The PC clock ticks 18.2 times a second; tone durations are counted in ticks.
constexpr double kClockTicksPerSecond = 18.2;

class ToneGenerator {
 public:
  virtual ~ToneGenerator() = default;
  // Queues a tone behind any tone still playing and returns at once.
  virtual void Tone(double hertz, double ticks) = 0;
  // One short beep, sounded after any tone still playing.
  virtual void Bell() = 0;
};

}  // namespace zd
