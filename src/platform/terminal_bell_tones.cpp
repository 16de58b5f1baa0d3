// Tones without a sound card: the terminal bell stands for them. The bell
// cannot play a pitch or a length, so a burst of tones, such as the three of
// a refused key, rings it once.
#include <chrono>

#include "platform/terminal_session.h"
#include "platform/tone_output.h"

namespace zd {
namespace {

class TerminalBellTones : public ToneGenerator {
 public:
  explicit TerminalBellTones(TerminalSession& terminal) : terminal_(terminal) {}

  void Tone(double, double ticks) override { Sound(ticks / kClockTicksPerSecond, false); }
  // The bell is never merged away: every bell asked for rings.
  void Bell() override { Sound(kBellSeconds, true); }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr double kBellSeconds = 0.25;
  // Tones starting less than this after the last one ended belong to its burst.
  static constexpr std::chrono::milliseconds kBurstGap{100};

  void Sound(double seconds, bool always_rings) {
    const Clock::time_point now = Clock::now();
    if (always_rings || now >= quiet_after_) terminal_.RingBell();
    // The tones are queued one behind the other, as a sound card plays them.
    const Clock::time_point start = now > sounding_until_ ? now : sounding_until_;
    sounding_until_ =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    quiet_after_ = sounding_until_ + kBurstGap;
  }

  TerminalSession& terminal_;
  Clock::time_point sounding_until_{};
  Clock::time_point quiet_after_{};
};

}  // namespace

std::unique_ptr<ToneGenerator> MakeTerminalBellTones(TerminalSession& terminal) {
  return std::make_unique<TerminalBellTones>(terminal);
}

}  // namespace zd
