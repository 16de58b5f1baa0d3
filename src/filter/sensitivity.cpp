// The derivative of the chain recurrence (ladder_analysis.h) with respect to
// the logarithm of one part's value. A part keeping its Q scales its whole
// immittance with its value: an inductor's r + j w L (r = w0 L / Q) and a
// capacitor's 1/R + j w C (1/R = w0 C / Q) alike, so the derivative of its
// own immittance is that immittance itself. From there it runs through the
// arm's shape and the chain like the frequency derivative of the delay.
#include "filter/sensitivity.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <numeric>

#include "platform/parallel_chunks.h"

namespace zd {
namespace {

using Complex = std::complex<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kOnePercent = 0.01;
const double kDecibelsPerNeperOfVoltage = 20.0 / std::numbers::ln10;
constexpr double kLargestUnscaled = 0x1p256;
constexpr double kSmallestUnscaled = 0x1p-256;
constexpr std::size_t kPointsPerThread = 32;

// An immittance and its derivative with respect to ln(value) of the part.
struct Immittance {
  Complex value;
  Complex slope;
};

Immittance operator+(const Immittance& a, const Immittance& b) {
  return {a.value + b.value, a.slope + b.slope};
}

Immittance Inverse(const Immittance& x) {
  const Complex inverse = 1.0 / x.value;
  return {inverse, -x.slope * inverse * inverse};
}

// An inductor's impedance or a capacitor's admittance; `chosen` when it is
// the part the derivative is taken for.
Immittance Own(const LadderElement& e, double w, bool chosen) {
  const bool inductor = e.kind == ElementKind::kInductor;
  const double loss = e.loss_ohms == 0.0 ? 0.0 : (inductor ? e.loss_ohms : 1.0 / e.loss_ohms);
  const Complex x{loss, w * e.value};
  return {x, chosen ? x : Complex{}};
}

// The arm's impedance (series arm) or admittance (shunt arm), with its
// derivative for element `chosen` of the arm (-1: none).
Immittance ArmImmittance(const LadderArm& arm, double w, int chosen) {
  const auto& e = arm.elements;
  const auto own = [&](int k) { return Own(e[k], w, k == chosen); };
  bool impedance = true;
  Immittance x;
  switch (arm.shape) {
    case ArmShape::kInductor:
      x = own(0);
      break;
    case ArmShape::kCapacitor:
      x = own(0);
      impedance = false;
      break;
    case ArmShape::kSeriesLC:
      x = own(0) + Inverse(own(1));
      break;
    case ArmShape::kParallelLC:
      x = Inverse(own(0)) + own(1);
      impedance = false;
      break;
    case ArmShape::kSeriesLCInSeriesWithParallelLC:
      x = own(0) + Inverse(own(1)) + Inverse(Inverse(own(2)) + own(3));
      break;
    case ArmShape::kSeriesLCInParallelWithParallelLC:
      x = Inverse(own(0) + Inverse(own(1))) + Inverse(own(2)) + own(3);
      impedance = false;
      break;
  }
  const bool wanted_impedance = arm.placement == ArmPlacement::kSeries;
  return impedance == wanted_impedance ? x : Inverse(x);
}

double Largest(const Complex& z) { return std::max(std::abs(z.real()), std::abs(z.imag())); }

// The chain's voltage and current towards the load and their derivatives,
// all times a common power of two.
struct ChainState {
  Complex v, i, dv, di;

  void Rescale() {
    const double largest = std::max({Largest(v), Largest(i), Largest(dv), Largest(di)});
    if (largest < kLargestUnscaled && largest > kSmallestUnscaled) return;
    if (!(largest > 0.0) || !std::isfinite(largest)) return;
    const int e = std::ilogb(largest);
    for (Complex* z : {&v, &i, &dv, &di})
      *z = {std::ldexp(z->real(), -e), std::ldexp(z->imag(), -e)};
  }
};

ResponseSlope SlopeOfChain(const Ladder& ladder, const std::vector<Immittance>& arms) {
  ChainState s{1.0, 1.0 / ladder.load_resistance, 0.0, 0.0};
  for (std::size_t k = arms.size(); k-- > 0;) {
    const Immittance& x = arms[k];
    if (ladder.arms[k].placement == ArmPlacement::kShunt) {
      s.di += x.slope * s.v + x.value * s.dv;
      s.i += x.value * s.v;
    } else {
      s.dv += x.slope * s.i + x.value * s.di;
      s.v += x.value * s.i;
    }
    s.Rescale();
  }
  const double rs = ladder.source_resistance;
  const Complex source = s.v / rs + s.i;
  const Complex source_slope = s.dv / rs + s.di;
  // gain = const - 20 log10 |source|; return loss = -20 log10 |v - rs i| / |v + rs i|.
  const Complex relative_match =
      (s.dv - rs * s.di) / (s.v - rs * s.i) - (s.dv + rs * s.di) / (s.v + rs * s.i);
  ResponseSlope slope{-kDecibelsPerNeperOfVoltage * (source_slope / source).real(),
                      -kDecibelsPerNeperOfVoltage * relative_match.real()};
  if (!std::isfinite(slope.gain_db)) slope.gain_db = kNaN;
  if (!std::isfinite(slope.return_loss_db)) slope.return_loss_db = kNaN;
  return slope;
}

// d figure / d ln(value) from the slopes at the figure's points.
std::array<double, kMaskFigureCount> FigureSlopes(const MaskFigures& f,
                                                  const std::vector<ResponseSlope>& at_points) {
  const auto loss = [&](std::size_t k) { return k == kNoPoint ? kNaN : -at_points[k].gain_db; };
  const auto match = [&](std::size_t k) {
    return k == kNoPoint ? kNaN : at_points[k].return_loss_db;
  };
  std::array<double, kMaskFigureCount> d{};
  d[int(MaskFigure::kWorstPassbandLoss)] = loss(f.at.most_passband_loss);
  d[int(MaskFigure::kPassbandRipple)] =
      loss(f.at.most_passband_loss) - loss(f.at.least_passband_loss);
  d[int(MaskFigure::kLossAtStopbandEdge)] = loss(f.at.least_edge_loss);
  d[int(MaskFigure::kLeastStopbandLoss)] = loss(f.at.least_stopband_loss);
  d[int(MaskFigure::kLeastReturnLoss)] = match(f.at.least_return_loss);
  switch (f.margin_term) {
    case MarginTerm::kPassbandLoss:
      d[int(MaskFigure::kMargin)] = -d[int(MaskFigure::kWorstPassbandLoss)];
      break;
    case MarginTerm::kStopbandLoss:
      d[int(MaskFigure::kMargin)] = d[int(MaskFigure::kLeastStopbandLoss)];
      break;
    case MarginTerm::kReturnLoss:
      d[int(MaskFigure::kMargin)] = d[int(MaskFigure::kLeastReturnLoss)];
      break;
    case MarginTerm::kNone:
      d[int(MaskFigure::kMargin)] = kNaN;
      break;
  }
  return d;
}

}  // namespace

std::vector<ResponseSlope> ResponseSlopesAt(const Ladder& ladder, double frequency_hz) {
  const double w = 2.0 * std::numbers::pi * frequency_hz;
  const std::vector<PartIndex> parts = LadderParts(ladder);
  std::vector<Immittance> arms;
  for (const LadderArm& arm : ladder.arms) arms.push_back(ArmImmittance(arm, w, -1));
  std::vector<ResponseSlope> slopes;
  for (const PartIndex& p : parts) {
    const Immittance plain = arms[p.arm];
    arms[p.arm] = ArmImmittance(ladder.arms[p.arm], w, p.element);
    slopes.push_back(SlopeOfChain(ladder, arms));
    arms[p.arm] = plain;
  }
  return slopes;
}

std::vector<PartSensitivity> PartSensitivities(const Ladder& ladder, const FilterBand& band,
                                               const YieldMask& mask,
                                               const std::vector<double>& grid_hz) {
  const YieldSettings nominal_only{.trials = 0, .envelope = false};
  const YieldResult nominal = AnalyzeYield(
      ladder, band, mask, grid_hz, std::vector<double>(LadderParts(ladder).size()), nominal_only);
  const std::vector<MaskFrequency>& frequencies = nominal.sweep.frequencies;
  std::vector<std::vector<ResponseSlope>> by_point(frequencies.size());
  ForEachChunk(frequencies.size(), kPointsPerThread, [&](const ChunkRange& chunk) {
    for (std::size_t k = chunk.begin; k < chunk.end; ++k) {
      by_point[k] = ResponseSlopesAt(ladder, frequencies[k].hz);
    }
  });

  const std::vector<PartIndex> parts = LadderParts(ladder);
  std::vector<PartSensitivity> result;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::vector<ResponseSlope> at_points(frequencies.size());
    for (std::size_t k = 0; k < frequencies.size(); ++k) at_points[k] = by_point[k][i];
    PartSensitivity s;
    s.part = parts[i];
    s.name = ladder.arms[parts[i].arm].elements[parts[i].element].name;
    const auto d = FigureSlopes(nominal.nominal, at_points);
    for (int f = 0; f < kMaskFigureCount; ++f) s.per_percent_db[f] = kOnePercent * d[f];
    s.yield_at_one_percent = kNaN;
    result.push_back(std::move(s));
  }
  const auto margin = [](const PartSensitivity& s) {
    const double d = std::abs(s.per_percent_db[int(MaskFigure::kMargin)]);
    return std::isnan(d) ? -1.0 : d;
  };
  std::stable_sort(result.begin(), result.end(),
                   [&](const auto& a, const auto& b) { return margin(a) > margin(b); });
  return result;
}

void PartYieldsAtOnePercent(std::vector<PartSensitivity>& parts, const Ladder& ladder,
                            const FilterBand& band, const YieldMask& mask,
                            const std::vector<double>& grid_hz,
                            const std::vector<double>& tolerance_fractions,
                            const YieldSettings& settings) {
  const std::vector<PartIndex> order = LadderParts(ladder);
  YieldSettings counting = settings;
  counting.envelope = false;
  for (PartSensitivity& s : parts) {
    std::vector<double> fractions = tolerance_fractions;
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i].arm == s.part.arm && order[i].element == s.part.element) {
        fractions[i] = kOnePercent;
      }
    }
    s.yield_at_one_percent = AnalyzeYield(ladder, band, mask, grid_hz, fractions, counting).yield;
  }
}

}  // namespace zd
