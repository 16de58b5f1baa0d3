// Scans of the response with each crossing and extreme refined between the
// scan points: bisection for the half-power crossing, golden-section search
// for the extremes.
#include "filter/response_readout.h"

#include <cmath>
#include <functional>
#include <vector>

namespace zd {
namespace {

constexpr double kDcFraction = 1e-5;
// Linear scans of the passband (and of the delay up to twice the cutoff):
// a lobe of an order-13 ripple near the cutoff spans over fifty points.
constexpr int kScanPoints = 4001;
constexpr double kDelayScanSpan = 2.0;  // cutoffs
// The crossing scan runs on a logarithmic scale far enough up to meet the
// half-power point of any ripple the designs allow.
constexpr double kCrossingScanPointsPerDecade = 400.0;
constexpr double kCrossingScanSpan = 1e4;  // cutoffs
constexpr double kRelativeTolerance = 1e-12;
constexpr int kMaximumRefinements = 200;
constexpr double kSecondHarmonic = 2.0;
constexpr double kThirdHarmonic = 3.0;

using Measure = std::function<double(double frequency_hz)>;

struct Extreme {
  double value;
  double frequency_hz;
};

// The extreme (largest when `largest`) of a function that is unimodal on
// [lo, hi], by golden-section search.
Extreme RefineExtreme(const Measure& measure, double lo, double hi, bool largest) {
  const double sign = largest ? 1.0 : -1.0;
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  double a = lo, b = hi;
  double c = b - ratio * (b - a), d = a + ratio * (b - a);
  double fc = sign * measure(c), fd = sign * measure(d);
  for (int i = 0; i < kMaximumRefinements && (b - a) > kRelativeTolerance * b; ++i) {
    if (fc >= fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - ratio * (b - a);
      fc = sign * measure(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + ratio * (b - a);
      fd = sign * measure(d);
    }
  }
  return fc >= fd ? Extreme{sign * fc, c} : Extreme{sign * fd, d};
}

// The extreme over [lo, hi]: a linear scan, then every local extreme of the
// scan refined between its neighbours; the ends count as they are. Points
// where the measure is not a number are passed over.
Extreme ScanExtreme(const Measure& measure, double lo, double hi, bool largest) {
  std::vector<double> f(kScanPoints), v(kScanPoints);
  for (int i = 0; i < kScanPoints; ++i) {
    f[i] = i == kScanPoints - 1 ? hi : lo + (hi - lo) * i / (kScanPoints - 1);
    v[i] = measure(f[i]);
  }
  const auto better = [largest](double x, double than) {
    return std::isfinite(x) && (!std::isfinite(than) || (largest ? x > than : x < than));
  };
  const auto at_least = [largest](double x, double than) {
    return largest ? x >= than : x <= than;
  };
  Extreme best{v.front(), f.front()};
  if (better(v.back(), best.value)) best = {v.back(), f.back()};
  for (int i = 1; i + 1 < kScanPoints; ++i) {
    if (!std::isfinite(v[i]) || !std::isfinite(v[i - 1]) || !std::isfinite(v[i + 1])) continue;
    if (!at_least(v[i], v[i - 1]) || !at_least(v[i], v[i + 1])) continue;
    const Extreme refined = RefineExtreme(measure, f[i - 1], f[i + 1], largest);
    const Extreme candidate = better(refined.value, v[i]) ? refined : Extreme{v[i], f[i]};
    if (better(candidate.value, best.value)) best = candidate;
  }
  return best;
}

// Bisection on a logarithmic scale between a frequency above half power and
// one below it.
double RefineCrossing(ResponseAnalyzer& analyzer, double above, double below) {
  for (int i = 0; i < kMaximumRefinements && (below - above) > kRelativeTolerance * below; ++i) {
    const double mid = std::sqrt(above * below);
    (analyzer.At(mid).gain_db > HalfPowerGainDb() ? above : below) = mid;
  }
  return std::sqrt(above * below);
}

}  // namespace

double HalfPowerGainDb() { return -10.0 * std::log10(2.0); }

double DcStandInHz(double cutoff_hz) { return cutoff_hz * kDcFraction; }

std::optional<double> FindHalfPowerFrequency(ResponseAnalyzer& analyzer, double from_hz,
                                             double to_hz) {
  if (!(analyzer.At(from_hz).gain_db > HalfPowerGainDb())) return std::nullopt;
  const double step = std::pow(10.0, 1.0 / kCrossingScanPointsPerDecade);
  double above = from_hz;
  while (above < to_hz) {
    const double next = std::min(above * step, to_hz);
    if (!(analyzer.At(next).gain_db > HalfPowerGainDb())) {
      return RefineCrossing(analyzer, above, next);
    }
    above = next;
  }
  return std::nullopt;
}

ResponseReadout ReadResponse(ResponseAnalyzer& analyzer, double cutoff_hz) {
  ResponseReadout r;
  r.cutoff_hz = cutoff_hz;
  const double dc = DcStandInHz(cutoff_hz);
  const ResponsePoint at_dc = analyzer.At(dc);
  r.dc_gain_db = at_dc.gain_db;
  r.dc_group_delay_s = at_dc.group_delay_s;
  r.half_power_hz = FindHalfPowerFrequency(analyzer, dc, cutoff_hz * kCrossingScanSpan);

  const Measure gain = [&](double f) { return analyzer.At(f).gain_db; };
  const Measure return_loss = [&](double f) { return analyzer.At(f).return_loss_db; };
  const Measure delay = [&](double f) { return analyzer.At(f).group_delay_s; };
  r.passband_max_db = ScanExtreme(gain, dc, cutoff_hz, true).value;
  r.passband_min_db = ScanExtreme(gain, dc, cutoff_hz, false).value;
  r.ripple_db = r.passband_max_db - r.passband_min_db;
  const Extreme worst_match = ScanExtreme(return_loss, dc, cutoff_hz, false);
  r.min_return_loss_db = worst_match.value;
  r.min_return_loss_hz = worst_match.frequency_hz;
  const Extreme peak_delay = ScanExtreme(delay, dc, kDelayScanSpan * cutoff_hz, true);
  r.peak_group_delay_s = peak_delay.value;
  r.peak_group_delay_hz = peak_delay.frequency_hz;
  r.attenuation_2fc_db = -analyzer.At(kSecondHarmonic * cutoff_hz).gain_db;
  r.attenuation_3fc_db = -analyzer.At(kThirdHarmonic * cutoff_hz).gain_db;
  return r;
}

}  // namespace zd
