// The cards' numbers of a deck of any band but the low-pass.
#include "filter/band_analysis_settings.h"

#include <algorithm>
#include <cmath>

namespace zd {
namespace {

constexpr double kMatchedLoadVolts = 2.0;
constexpr double kEdgesPerPeriod = 20.0;
constexpr double kPulsePeriods = 10.0;
constexpr double kTransientPeriods = 15.0;
// The high-pass sweeps as the low-pass does, fc / 20 to 20 fc; a two-edge
// band from a tenth of f1 to ten times f2.
constexpr double kOneEdgeSweepFactor = 20.0;
constexpr double kTwoEdgeSweepFactor = 10.0;
constexpr int kLeastPointsPerDecade = 50;
constexpr double kPointsAcrossBand = 50.0;
constexpr int kMostPointsPerDecade = 10000;

}  // namespace

BandAnalysisSettings DeriveBandAnalysisSettings(float rs, const FilterBand& band) {
  const bool two_edges = IsTwoEdgeBand(band.kind);
  const double top = two_edges ? band.upper_hz : band.cutoff_hz;
  const double time_scale = 1.0 / (two_edges ? BandwidthHz(band) : band.cutoff_hz);
  BandAnalysisSettings settings;
  AnalysisSettings& s = settings.cards;
  s.source_current = static_cast<float>(kMatchedLoadVolts / static_cast<double>(rs));
  s.period = static_cast<float>(time_scale);
  s.edge = static_cast<float>(1.0 / (kEdgesPerPeriod * top));
  s.pulse_width = static_cast<float>(kPulsePeriods * time_scale);
  s.tran_stop = static_cast<float>(kTransientPeriods * time_scale);
  if (two_edges) {
    s.ac_start = static_cast<float>(band.lower_hz / kTwoEdgeSweepFactor);
    s.ac_stop = static_cast<float>(band.upper_hz * kTwoEdgeSweepFactor);
    const double band_decades = std::log10(band.upper_hz / band.lower_hz);
    const double wanted = std::ceil(kPointsAcrossBand / band_decades);
    settings.ac_points_per_decade =
        static_cast<int>(std::clamp(wanted, static_cast<double>(kLeastPointsPerDecade),
                                    static_cast<double>(kMostPointsPerDecade)));
  } else {
    s.ac_start = static_cast<float>(band.cutoff_hz / kOneEdgeSweepFactor);
    s.ac_stop = static_cast<float>(band.cutoff_hz * kOneEdgeSweepFactor);
    settings.ac_points_per_decade = kLeastPointsPerDecade;
  }
  return settings;
}

}  // namespace zd
