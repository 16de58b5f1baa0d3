// The frequencies of a band and its mapping onto the prototype's axis.
#include "filter/filter_band.h"

#include <cmath>

namespace zd {

FilterBand LowPassBand(double cutoff_hz) { return {BandKind::kLowPass, cutoff_hz, 0.0, 0.0}; }

FilterBand HighPassBand(double cutoff_hz) { return {BandKind::kHighPass, cutoff_hz, 0.0, 0.0}; }

FilterBand BandFromEdges(BandKind kind, double lower_hz, double upper_hz) {
  return {kind, 0.0, lower_hz, upper_hz};
}

FilterBand BandFromCentre(BandKind kind, double centre_hz, double bandwidth_hz) {
  // f1 is the positive root of f1 (f1 + bw) = f0^2, written so that a
  // narrow band loses no digits to the difference of two near values.
  const double half = bandwidth_hz / 2.0;
  const double lower = centre_hz * centre_hz / (half + std::hypot(half, centre_hz));
  return {kind, 0.0, lower, lower + bandwidth_hz};
}

bool IsTwoEdgeBand(BandKind kind) {
  return kind == BandKind::kBandPass || kind == BandKind::kBandStop;
}

double BandCentreHz(const FilterBand& band) {
  return IsTwoEdgeBand(band.kind) ? std::sqrt(band.lower_hz * band.upper_hz) : band.cutoff_hz;
}

double BandwidthHz(const FilterBand& band) {
  return IsTwoEdgeBand(band.kind) ? band.upper_hz - band.lower_hz : band.cutoff_hz;
}

double ReferenceFrequencyHz(const FilterBand& band) { return BandCentreHz(band); }

double PrototypeFrequency(const FilterBand& band, double frequency_hz) {
  const double f = frequency_hz;
  switch (band.kind) {
    case BandKind::kLowPass:
      return f / band.cutoff_hz;
    case BandKind::kHighPass:
      return band.cutoff_hz / f;
    case BandKind::kBandPass:
    case BandKind::kBandStop: {
      // (f - f1 f2 / f) / bw, without forming f0 itself.
      const double w = std::abs(f - band.lower_hz * band.upper_hz / f) / BandwidthHz(band);
      return band.kind == BandKind::kBandPass ? w : 1.0 / w;
    }
  }
  return 0.0;
}

}  // namespace zd
