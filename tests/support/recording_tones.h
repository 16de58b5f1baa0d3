// A tone generator that records what it was asked to play.
#pragma once

#include <vector>

#include "platform/tone_generator.h"

namespace zd::testing {

struct RecordedTone {
  double hertz;  // 0 marks the bell
  double ticks;
  bool operator==(const RecordedTone&) const = default;
};

class RecordingTones : public ToneGenerator {
 public:
  void Tone(double hertz, double ticks) override { played.push_back({hertz, ticks}); }
  void Bell() override { played.push_back({0.0, 0.0}); }
  int Bells() const {
    int n = 0;
    for (const auto& t : played) n += t.hertz == 0.0;
    return n;
  }
  std::vector<RecordedTone> played;
};

}  // namespace zd::testing
