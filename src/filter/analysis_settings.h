// The numbers of a deck's source and analysis cards, derived from the source
// resistance and the cutoff frequency: the source current, the pulse times
// and the AC and transient ranges. The deck writer prints them; the entries
// refuse a value for which one of them is infinite or not a number.
#pragma once

namespace zd {

struct AnalysisSettings {
  float source_current = 0.0f;  // amperes: 2 / Rs, so a matched load sees 1 V
  float period = 0.0f;          // 1 / fc
  float edge = 0.0f;            // pulse rise and fall, and the transient step
  float pulse_width = 0.0f;     // 10 periods
  float ac_start = 0.0f;        // fc / 20
  float ac_stop = 0.0f;         // fc * 20
  float tran_stop = 0.0f;       // 15 periods
};

// Each value is one operation on singles, rounded to a single.
AnalysisSettings DeriveAnalysisSettings(float rs, float fc);

// True when the source current is finite (it depends on Rs only).
bool SourceCurrentIsFinite(float rs);
// True when every time and frequency of the cards is finite.
bool AnalysisTimesAreFinite(float fc);

}  // namespace zd
