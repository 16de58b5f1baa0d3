// The lowest order of a high-pass, band-pass or band-stop design that
// reaches a stopband attenuation at one or more frequencies: each frequency
// is mapped onto the low-pass prototype's axis (fc/fs for a high-pass,
// |fs^2 - f0^2| / (fs bw) for a band-pass, its reciprocal for a band-stop),
// and the closed formulas of the family give the order at the nearest of
// them to the passband, which then meets them all.
#pragma once

#include <vector>

#include "filter/filter_band.h"
#include "filter/order_estimate.h"

namespace zd {

struct BandOrderRequirement {
  FilterFamily family = FilterFamily::kButterworth;
  double ripple_db = 0.0;  // Tchebychev only
  FilterBand band;
  std::vector<double> stopband_hz;  // at least one
  double attenuation_db = 0.0;
};

struct BandOrderEstimate {
  // With kStopbandNotAboveCutoff, stopband_index names the frequency that
  // maps inside the passband (prototype frequency 1 or below).
  OrderEstimate estimate;
  std::size_t stopband_index = 0;
  // The ideal loss of the order found at each stopband frequency.
  std::vector<double> attenuations_db;
};

BandOrderEstimate EstimateBandOrder(const BandOrderRequirement& requirement);

}  // namespace zd
