// One scan of the response from DC to twice the cutoff, read for every
// figure at once; each crossing and extreme the scan brackets is then
// refined between its neighbours: bisection for the half-power crossing,
// golden-section search for the extremes.
#include "filter/response_readout.h"

#include <cmath>
#include <vector>

namespace zd {
namespace {

constexpr double kDcFraction = 1e-5;
// Linear scans of the passband and of the band above it up to 2 fc: a lobe
// of an order-13 ripple near the cutoff spans seven points or more.
constexpr int kScanPoints = 401;
constexpr double kScanTop = 2.0;  // cutoffs
// Above the scans the crossing is looked for on a logarithmic scale far
// enough up to meet the half-power point of any ripple the designs allow.
constexpr double kCrossingScanPointsPerDecade = 400.0;
constexpr double kCrossingScanSpan = 1e4;  // cutoffs
// Where the refinements stop, relative to the frequency: the extremes are
// flat at their top, so their values settle long before their frequencies.
constexpr double kCrossingTolerance = 1e-12;
constexpr double kExtremeTolerance = 1e-8;
constexpr int kMaximumRefinements = 200;
constexpr double kSecondHarmonic = 2.0;
constexpr double kThirdHarmonic = 3.0;

using Measure = double ResponsePoint::*;

struct Extreme {
  double value;
  double frequency_hz;
};

double Evaluate(ResponseAnalyzer& analyzer, Measure measure, double f) {
  const GroupDelay delay =
      measure == &ResponsePoint::group_delay_s ? GroupDelay::kComputed : GroupDelay::kSkipped;
  return analyzer.At(f, delay).*measure;
}

// The extreme (largest when `largest`) of a measure that is unimodal on
// [lo, hi], by golden-section search.
Extreme RefineExtreme(ResponseAnalyzer& analyzer, Measure measure, double lo, double hi,
                      bool largest) {
  const double sign = largest ? 1.0 : -1.0;
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  double a = lo, b = hi;
  double c = b - ratio * (b - a), d = a + ratio * (b - a);
  double fc = sign * Evaluate(analyzer, measure, c), fd = sign * Evaluate(analyzer, measure, d);
  for (int i = 0; i < kMaximumRefinements && (b - a) > kExtremeTolerance * b; ++i) {
    if (fc >= fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - ratio * (b - a);
      fc = sign * Evaluate(analyzer, measure, c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + ratio * (b - a);
      fd = sign * Evaluate(analyzer, measure, d);
    }
  }
  return fc >= fd ? Extreme{sign * fc, c} : Extreme{sign * fd, d};
}

// The extreme of a measure over scan points first..last: every local
// extreme of the scan refined between its neighbours; the ends count as
// they are. Points where the measure is not a number are passed over.
Extreme ScanExtreme(ResponseAnalyzer& analyzer, const std::vector<ResponsePoint>& scan,
                    Measure measure, std::size_t first, std::size_t last, bool largest) {
  const auto v = [&](std::size_t i) { return scan[i].*measure; };
  const auto better = [largest](double x, double than) {
    return std::isfinite(x) && (!std::isfinite(than) || (largest ? x > than : x < than));
  };
  const auto at_least = [largest](double x, double than) {
    return largest ? x >= than : x <= than;
  };
  Extreme best{v(first), scan[first].frequency_hz};
  if (better(v(last), best.value)) best = {v(last), scan[last].frequency_hz};
  for (std::size_t i = first + 1; i < last; ++i) {
    if (!std::isfinite(v(i)) || !std::isfinite(v(i - 1)) || !std::isfinite(v(i + 1))) continue;
    if (!at_least(v(i), v(i - 1)) || !at_least(v(i), v(i + 1))) continue;
    const Extreme refined = RefineExtreme(analyzer, measure, scan[i - 1].frequency_hz,
                                          scan[i + 1].frequency_hz, largest);
    const Extreme candidate =
        better(refined.value, v(i)) ? refined : Extreme{v(i), scan[i].frequency_hz};
    if (better(candidate.value, best.value)) best = candidate;
  }
  return best;
}

// Bisection on a logarithmic scale between a frequency whose gain is above
// `level_db` and one whose gain is not.
double RefineCrossing(ResponseAnalyzer& analyzer, double level_db, double above, double below) {
  for (int i = 0; i < kMaximumRefinements && std::abs(below - above) > kCrossingTolerance * below;
       ++i) {
    const double mid = std::sqrt(above * below);
    (analyzer.At(mid, GroupDelay::kSkipped).gain_db > level_db ? above : below) = mid;
  }
  return std::sqrt(above * below);
}

// Logarithmic steps from a frequency whose gain is above `level_db` up to
// `to_hz`, to the first whose gain is not.
std::optional<double> CrossingAbove(ResponseAnalyzer& analyzer, double level_db, double above,
                                    double to_hz) {
  const double step = std::pow(10.0, 1.0 / kCrossingScanPointsPerDecade);
  while (above < to_hz) {
    const double next = std::min(above * step, to_hz);
    if (!(analyzer.At(next, GroupDelay::kSkipped).gain_db > level_db)) {
      return RefineCrossing(analyzer, level_db, above, next);
    }
    above = next;
  }
  return std::nullopt;
}

}  // namespace

double HalfPowerGainDb() { return -10.0 * std::log10(2.0); }

double DcStandInHz(double cutoff_hz) { return cutoff_hz * kDcFraction; }

std::optional<double> FindHalfPowerFrequency(ResponseAnalyzer& analyzer, double from_hz,
                                             double to_hz) {
  const double level = HalfPowerGainDb();
  if (!(analyzer.At(from_hz).gain_db > level)) return std::nullopt;
  return CrossingAbove(analyzer, level, from_hz, to_hz);
}

ResponseReadout ReadResponse(ResponseAnalyzer& analyzer, double cutoff_hz) {
  ResponseReadout r;
  r.cutoff_hz = cutoff_hz;
  const double dc = DcStandInHz(cutoff_hz);
  const double top = kScanTop * cutoff_hz;
  // Points 0 .. kScanPoints-1 run from DC to fc, the rest on to 2 fc.
  std::vector<ResponsePoint> scan;
  scan.reserve(2 * kScanPoints - 1);
  for (int i = 0; i < kScanPoints; ++i) {
    scan.push_back(analyzer.At(
        i == kScanPoints - 1 ? cutoff_hz : dc + (cutoff_hz - dc) * i / (kScanPoints - 1)));
  }
  for (int i = 1; i < kScanPoints; ++i) {
    scan.push_back(analyzer.At(
        i == kScanPoints - 1 ? top : cutoff_hz + (top - cutoff_hz) * i / (kScanPoints - 1)));
  }
  const std::size_t fc_index = kScanPoints - 1;
  const std::size_t last = scan.size() - 1;

  r.dc_gain_db = scan.front().gain_db;
  r.dc_group_delay_s = scan.front().group_delay_s;
  r.passband_max_db = ScanExtreme(analyzer, scan, &ResponsePoint::gain_db, 0, fc_index, true).value;

  // The band edge: the highest frequency at which the gain falls through
  // half power below the passband's top. A ripple of 3 dB or more dips
  // below that inside the band; those dips are not its edge.
  const double edge_level = r.passband_max_db + HalfPowerGainDb();
  std::size_t highest_above = scan.size();
  for (std::size_t i = last + 1; i-- > 0;) {
    if (scan[i].gain_db > edge_level) {
      highest_above = i;
      break;
    }
  }
  if (highest_above == last) {
    r.half_power_hz = CrossingAbove(analyzer, edge_level, top, cutoff_hz * kCrossingScanSpan);
  } else if (highest_above < last) {
    r.half_power_hz = RefineCrossing(analyzer, edge_level, scan[highest_above].frequency_hz,
                                     scan[highest_above + 1].frequency_hz);
  }

  r.passband_min_db =
      ScanExtreme(analyzer, scan, &ResponsePoint::gain_db, 0, fc_index, false).value;
  r.ripple_db = r.passband_max_db - r.passband_min_db;
  const Extreme worst_match =
      ScanExtreme(analyzer, scan, &ResponsePoint::return_loss_db, 0, fc_index, false);
  r.min_return_loss_db = worst_match.value;
  r.min_return_loss_hz = worst_match.frequency_hz;
  const Extreme peak_delay =
      ScanExtreme(analyzer, scan, &ResponsePoint::group_delay_s, 0, last, true);
  r.peak_group_delay_s = peak_delay.value;
  r.peak_group_delay_hz = peak_delay.frequency_hz;
  r.attenuation_2fc_db = -scan.back().gain_db;
  r.attenuation_3fc_db = -analyzer.At(kThirdHarmonic * cutoff_hz, GroupDelay::kSkipped).gain_db;
  static_assert(kScanTop == kSecondHarmonic, "the scan ends at the second harmonic");
  return r;
}

}  // namespace zd
