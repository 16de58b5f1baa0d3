// The band a ladder passes or stops and its frequencies: a low-pass or
// high-pass cutoff, or the two edges of a band-pass or band-stop filter,
// whose centre is their geometric mean. For Butterworth the edges are the
// 3 dB points, for Tchebychev the edges of the ripple band.
#pragma once

namespace zd {

enum class BandKind { kLowPass, kHighPass, kBandPass, kBandStop };

struct FilterBand {
  BandKind kind = BandKind::kLowPass;
  double cutoff_hz = 0.0;  // low-pass and high-pass
  double lower_hz = 0.0;   // band-pass and band-stop: f1 < f2
  double upper_hz = 0.0;
};

FilterBand LowPassBand(double cutoff_hz);
FilterBand HighPassBand(double cutoff_hz);
// kind is kBandPass or kBandStop.
FilterBand BandFromEdges(BandKind kind, double lower_hz, double upper_hz);
// The edges of centre f0 = sqrt(f1 f2) and width bw = f2 - f1.
FilterBand BandFromCentre(BandKind kind, double centre_hz, double bandwidth_hz);

bool IsTwoEdgeBand(BandKind kind);
double BandCentreHz(const FilterBand& band);  // f0 = sqrt(f1 f2); fc for one edge
double BandwidthHz(const FilterBand& band);   // f2 - f1; fc for one edge
// The frequency a part's Q is given at: fc, or f0 of a two-edge band.
double ReferenceFrequencyHz(const FilterBand& band);

// The low-pass prototype's normalised frequency (rad/s, 1 at the band's
// edges) that the band maps f onto, taken positive: fc/f for a high-pass,
// |f^2 - f0^2| / (f bw) for a band-pass and its reciprocal for a band-stop.
double PrototypeFrequency(const FilterBand& band, double frequency_hz);

}  // namespace zd
