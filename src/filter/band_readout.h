// The figures a designer reads off the response of a high-pass, band-pass
// or band-stop ladder: its -3 dB frequencies, the ripple across its
// passband, the attenuation where its stopband matters, and for a band-pass
// the delay at the centre and its peak. Each figure is refined between the
// points of a scan of its own, so it does not depend on the points shown.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "filter/filter_band.h"

namespace zd {

// The gain (dB) and group delay (s) of the analysed circuit at f > 0.
struct GainAndDelay {
  double gain_db = 0.0;
  double group_delay_s = 0.0;
};
using BandResponse = std::function<GainAndDelay(double frequency_hz)>;

// An attenuation (-gain) at a frequency.
struct AttenuationAt {
  double frequency_hz = 0.0;
  double attenuation_db = 0.0;
};

struct BandReadout {
  FilterBand band;
  // High-pass: the lowest half-power frequency from fc up (one value);
  // band-pass: the two half-power frequencies about f0; band-stop: the two
  // half-power frequencies about f0 on the way out of the stopband. None
  // where the gain does not cross half power within the search.
  std::optional<double> lower_half_power_hz;
  std::optional<double> upper_half_power_hz;
  // The highest and lowest gain over the passband (fc up to 100 fc for a
  // high-pass, f1 to f2 for a band-pass, up to f1 and from f2 on for a
  // band-stop), and their difference.
  double passband_max_db = 0.0;
  double passband_min_db = 0.0;
  double ripple_db = 0.0;
  // High-pass: at fc/2 and fc/3, or at each fs; band-pass: at f0 - bw (when
  // above 0 Hz) and f0 + bw, or at each fs; band-stop: at each fs.
  std::vector<AttenuationAt> attenuations;
  bool at_stopbands = false;  // the attenuations are those at the fs given
  // Band-stop: the loss at f0 and the least loss from f1 to f2.
  double centre_loss_db = 0.0;
  AttenuationAt least_stopband_loss;
  // Band-pass: the group delay at f0, and its highest value and where from
  // f1 - bw/2 to f2 + bw/2.
  double centre_delay_s = 0.0;
  double peak_delay_s = 0.0;
  double peak_delay_hz = 0.0;
};

// The readout of the response of a ladder of band (not a low-pass), with the
// attenuation read at stopband_hz when any is given.
BandReadout ReadBand(const BandResponse& response, const FilterBand& band,
                     const std::vector<double>& stopband_hz);

}  // namespace zd
