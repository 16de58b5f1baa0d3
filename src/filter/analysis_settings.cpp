// Derivation of the deck's source and analysis numbers, and their range.
#include "filter/analysis_settings.h"

#include <cmath>
#include <initializer_list>

namespace zd {
namespace {

constexpr double kMatchedLoadVolts = 2.0;
constexpr double kEdgesPerPeriod = 20.0;
constexpr double kPulsePeriods = 10.0;
constexpr double kTransientPeriods = 15.0;
constexpr double kSweepFactor = 20.0;

float Divided(float x, double by) { return static_cast<float>(static_cast<double>(x) / by); }
float Times(float x, double by) { return static_cast<float>(static_cast<double>(x) * by); }

// A reference resistance for the times, which do not depend on it.
constexpr float kAnyResistance = 1.0f;

}  // namespace

AnalysisSettings DeriveAnalysisSettings(float rs, float fc) {
  AnalysisSettings s;
  s.source_current = static_cast<float>(kMatchedLoadVolts / static_cast<double>(rs));
  s.period = static_cast<float>(1.0 / static_cast<double>(fc));
  s.edge = Divided(s.period, kEdgesPerPeriod);
  s.pulse_width = Times(s.period, kPulsePeriods);
  s.ac_start = Divided(fc, kSweepFactor);
  s.ac_stop = Times(fc, kSweepFactor);
  s.tran_stop = Times(s.period, kTransientPeriods);
  return s;
}

bool SourceCurrentIsFinite(float rs) {
  return std::isfinite(DeriveAnalysisSettings(rs, 1.0f).source_current);
}

bool AnalysisTimesAreFinite(float fc) {
  const AnalysisSettings s = DeriveAnalysisSettings(kAnyResistance, fc);
  for (float v : {s.period, s.edge, s.pulse_width, s.ac_start, s.ac_stop, s.tran_stop}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace zd
