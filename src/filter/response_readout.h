// The figures a designer reads off a low-pass response: the -3 dB band
// edge, the passband ripple from DC to the cutoff, the
// attenuation at the second and third harmonic of the cutoff, the worst
// match in the passband, and the group delay at DC and at its peak. Each is
// refined between the points of a scan, not read off a grid.
#pragma once

#include <optional>

#include "filter/response_analysis.h"

namespace zd {

// The transducer gain at which half the available power reaches the load.
double HalfPowerGainDb();

struct ResponseReadout {
  double cutoff_hz = 0.0;  // the reference of the passband and the harmonics
  // The band edge: the highest frequency at which the gain falls through
  // half power (3.01 dB) below the passband's highest gain; none when the
  // gain stays above that level as far as the search goes.
  std::optional<double> half_power_hz;
  double dc_gain_db = 0.0;
  // Highest and lowest gain from DC to the cutoff, and their difference.
  double passband_max_db = 0.0;
  double passband_min_db = 0.0;
  double ripple_db = 0.0;
  double attenuation_2fc_db = 0.0;  // -gain at 2 fc
  double attenuation_3fc_db = 0.0;  // -gain at 3 fc
  // The lowest return loss from DC to the cutoff, and where it is.
  double min_return_loss_db = 0.0;
  double min_return_loss_hz = 0.0;
  double dc_group_delay_s = 0.0;
  // The highest group delay from DC to 2 fc, and where it is.
  double peak_group_delay_s = 0.0;
  double peak_group_delay_hz = 0.0;
};

// DC stands for a frequency a hundred-thousandth of the cutoff, where a
// ladder's response differs from its DC limit by far less than the figures
// show (the inductors make the nodal matrix singular at 0 Hz itself).
double DcStandInHz(double cutoff_hz);

ResponseReadout ReadResponse(ResponseAnalyzer& analyzer, double cutoff_hz);

// The lowest frequency from `from_hz` up to `to_hz` at which the gain falls
// to half power, for a network whose cutoff is not known; none when the gain
// stays above half power or is below it from the start.
std::optional<double> FindHalfPowerFrequency(ResponseAnalyzer& analyzer, double from_hz,
                                             double to_hz);

}  // namespace zd
