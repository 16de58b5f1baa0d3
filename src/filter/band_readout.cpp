// Scans on a logarithmic frequency axis, each refined where it found its
// figure: a crossing of the half-power level by bisection between the two
// points that bracket it, an extreme by golden-section search between the
// neighbours of the best point. The scans start from the outside of the
// band (or from the centre of a band-stop), where the gain of an all-pole
// ladder is monotonic, so a bracket found there holds one crossing however
// narrow the band.
#include "filter/band_readout.h"

#include <cmath>

#include "filter/response_readout.h"

namespace zd {
namespace {

constexpr int kScanPoints = 512;
constexpr int kBisections = 80;
constexpr int kGoldenSteps = 80;
// How far beyond an edge the passband of a one-sided band is searched: two
// decades, as the low-pass readout takes DC to fc.
constexpr double kOuterSpan = 100.0;
// The harmonics below a high-pass cutoff whose attenuation is shown.
constexpr double kSecondSubharmonic = 2.0;
constexpr double kThirdSubharmonic = 3.0;
const double kInverseGolden = (std::sqrt(5.0) - 1.0) / 2.0;

double Gain(const BandResponse& response, double f) { return response(f).gain_db; }

// The point k of a scan from a to b, logarithmic either way.
double ScanPoint(double a, double b, int k) {
  return a * std::pow(b / a, static_cast<double>(k) / (kScanPoints - 1));
}

// Where the gain, scanned from a towards b, first rises to level: the
// crossing bisected between the last point below and the first at or above
// it. None when the scan never reaches level, or starts there.
std::optional<double> FirstRise(const BandResponse& response, double a, double b, double level) {
  double below = a;
  if (!(Gain(response, a) < level)) return std::nullopt;
  for (int k = 1; k < kScanPoints; ++k) {
    const double f = ScanPoint(a, b, k);
    if (!(Gain(response, f) >= level)) {
      below = f;
      continue;
    }
    double above = f;
    for (int i = 0; i < kBisections; ++i) {
      const double mid = std::sqrt(below * above);
      if (mid == below || mid == above) break;
      (Gain(response, mid) >= level ? above : below) = mid;
    }
    return std::sqrt(below * above);
  }
  return std::nullopt;
}

// The crossing on the first of the two ranges that holds one.
std::optional<double> RiseIn(const BandResponse& response, double a, double b, double c,
                             double level) {
  if (const std::optional<double> f = FirstRise(response, a, b, level)) return f;
  return FirstRise(response, b, c, level);
}

struct Extreme {
  double frequency_hz;
  double value;
};

// The largest value of sign * figure(f) from a to b, refined between the
// neighbours of the best scanned point.
template <typename Figure>
Extreme Largest(const Figure& figure, double a, double b, double sign) {
  int best = 0;
  double best_value = -INFINITY;
  for (int k = 0; k < kScanPoints; ++k) {
    const double v = sign * figure(ScanPoint(a, b, k));
    if (v > best_value) {
      best_value = v;
      best = k;
    }
  }
  double lo = std::log(ScanPoint(a, b, std::max(best - 1, 0)));
  double hi = std::log(ScanPoint(a, b, std::min(best + 1, kScanPoints - 1)));
  Extreme e{ScanPoint(a, b, best), best_value};
  for (int i = 0; i < kGoldenSteps && hi - lo > 0.0; ++i) {
    const double x1 = hi - kInverseGolden * (hi - lo);
    const double x2 = lo + kInverseGolden * (hi - lo);
    const double v1 = sign * figure(std::exp(x1));
    const double v2 = sign * figure(std::exp(x2));
    if (v1 > e.value) e = {std::exp(x1), v1};
    if (v2 > e.value) e = {std::exp(x2), v2};
    (v1 > v2 ? hi : lo) = v1 > v2 ? x2 : x1;
  }
  e.value *= sign;
  return e;
}

struct GainRange {
  double max_db = -INFINITY;
  double min_db = INFINITY;
};

void Widen(GainRange& range, const BandResponse& response, double a, double b) {
  const auto gain = [&](double f) { return Gain(response, f); };
  range.max_db = std::max(range.max_db, Largest(gain, a, b, 1.0).value);
  range.min_db = std::min(range.min_db, Largest(gain, a, b, -1.0).value);
}

AttenuationAt Attenuation(const BandResponse& response, double f) {
  return {f, -Gain(response, f)};
}

}  // namespace

BandReadout ReadBand(const BandResponse& response, const FilterBand& band,
                     const std::vector<double>& stopband_hz) {
  BandReadout r;
  r.band = band;
  r.at_stopbands = !stopband_hz.empty();
  GainRange passband;
  const double f0 = BandCentreHz(band);
  const double f1 = band.lower_hz;
  const double f2 = band.upper_hz;
  const double bw = BandwidthHz(band);
  switch (band.kind) {
    case BandKind::kLowPass:
      return r;
    case BandKind::kHighPass: {
      const double fc = band.cutoff_hz;
      Widen(passband, response, fc, fc * kOuterSpan);
      const double level = passband.max_db + HalfPowerGainDb();
      r.lower_half_power_hz = RiseIn(response, fc / kOuterSpan, fc, fc * kOuterSpan, level);
      if (stopband_hz.empty()) {
        r.attenuations = {Attenuation(response, fc / kSecondSubharmonic),
                          Attenuation(response, fc / kThirdSubharmonic)};
      }
      break;
    }
    case BandKind::kBandPass: {
      Widen(passband, response, f1, f2);
      const double level = passband.max_db + HalfPowerGainDb();
      r.lower_half_power_hz = RiseIn(response, f1 / kOuterSpan, f1, f0, level);
      r.upper_half_power_hz = RiseIn(response, f2 * kOuterSpan, f2, f0, level);
      if (stopband_hz.empty()) {
        if (f0 - bw > 0.0) r.attenuations.push_back(Attenuation(response, f0 - bw));
        r.attenuations.push_back(Attenuation(response, f0 + bw));
      }
      r.centre_delay_s = response(f0).group_delay_s;
      const auto delay = [&](double f) { return response(f).group_delay_s; };
      const Extreme peak = Largest(delay, std::max(f1 - bw / 2.0, f1 / 2.0), f2 + bw / 2.0, 1.0);
      r.peak_delay_s = peak.value;
      r.peak_delay_hz = peak.frequency_hz;
      break;
    }
    case BandKind::kBandStop: {
      Widen(passband, response, f1 / kOuterSpan, f1);
      Widen(passband, response, f2, f2 * kOuterSpan);
      const double level = passband.max_db + HalfPowerGainDb();
      r.lower_half_power_hz = RiseIn(response, f0, f1, f1 / kOuterSpan, level);
      r.upper_half_power_hz = RiseIn(response, f0, f2, f2 * kOuterSpan, level);
      r.centre_loss_db = -Gain(response, f0);
      const auto gain = [&](double f) { return Gain(response, f); };
      const Extreme least = Largest(gain, f1, f2, 1.0);
      r.least_stopband_loss = {least.frequency_hz, -least.value};
      break;
    }
  }
  for (double f : stopband_hz) r.attenuations.push_back(Attenuation(response, f));
  r.passband_max_db = passband.max_db;
  r.passband_min_db = passband.min_db;
  r.ripple_db = passband.max_db - passband.min_db;
  return r;
}

}  // namespace zd
