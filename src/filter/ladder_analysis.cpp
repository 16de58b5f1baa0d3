// The chain recurrence. The voltage and current of the recurrence grow (or
// shrink) by the ladder's whole stopband loss on the way to the source, far
// beyond the range of a double at high orders and frequencies, so they are
// rescaled by powers of two, which loses no digit, and the exponent is
// carried beside them.
#include "filter/ladder_analysis.h"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "platform/parallel_chunks.h"

namespace zd {
namespace {

using Complex = std::complex<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr std::size_t kPointsPerThread = 1000;
// The recurrence is rescaled when its largest part leaves 2^-256 .. 2^256:
// far inside the range of a double, so that the products of the next arm
// cannot overflow.
constexpr double kLargestUnscaled = 0x1p256;
constexpr double kSmallestUnscaled = 0x1p-256;
const double kDecibelsPerOctaveOfVoltage = 20.0 * std::log10(2.0);

// An immittance (an impedance or an admittance) and its derivative with
// respect to the angular frequency.
struct Immittance {
  Complex value;
  Complex slope;
};

Immittance operator+(const Immittance& a, const Immittance& b) {
  return {a.value + b.value, a.slope + b.slope};
}

// 1 / x and its derivative -x' / x^2. The reciprocal is conj(x) / |x|^2
// written out: the library's complex division guards against overflow at a
// cost of most of a point's time, and an immittance of a part is far from
// the ends of the range of a double. (An exact zero gives infinities, which
// the point reports as unsolvable.)
Immittance Inverse(const Immittance& x) {
  const double scale = 1.0 / std::norm(x.value);
  const Complex inverse{x.value.real() * scale, -x.value.imag() * scale};
  return {inverse, -x.slope * inverse * inverse};
}

// An inductor's impedance r + j w L with its series loss.
Immittance InductorImpedance(const LadderElement& e, double w) {
  return {{e.loss_ohms, w * e.value}, {0.0, e.value}};
}

// A capacitor's admittance 1/r + j w C with its parallel loss.
Immittance CapacitorAdmittance(const LadderElement& e, double w) {
  const double g = e.loss_ohms != 0.0 ? 1.0 / e.loss_ohms : 0.0;
  return {{g, w * e.value}, {0.0, e.value}};
}

Immittance SeriesResonatorImpedance(const LadderElement& l, const LadderElement& c, double w) {
  return InductorImpedance(l, w) + Inverse(CapacitorAdmittance(c, w));
}

Immittance ParallelResonatorAdmittance(const LadderElement& l, const LadderElement& c, double w) {
  return Inverse(InductorImpedance(l, w)) + CapacitorAdmittance(c, w);
}

// The arm's impedance for a series arm, its admittance for a shunt arm.
Immittance ArmImmittance(const LadderArm& arm, double w) {
  const auto& e = arm.elements;
  bool impedance = true;  // what `x` holds
  Immittance x;
  switch (arm.shape) {
    case ArmShape::kInductor:
      x = InductorImpedance(e[0], w);
      break;
    case ArmShape::kCapacitor:
      x = CapacitorAdmittance(e[0], w);
      impedance = false;
      break;
    case ArmShape::kSeriesLC:
      x = SeriesResonatorImpedance(e[0], e[1], w);
      break;
    case ArmShape::kParallelLC:
      x = ParallelResonatorAdmittance(e[0], e[1], w);
      impedance = false;
      break;
    case ArmShape::kSeriesLCInSeriesWithParallelLC:
      x = SeriesResonatorImpedance(e[0], e[1], w) +
          Inverse(ParallelResonatorAdmittance(e[2], e[3], w));
      break;
    case ArmShape::kSeriesLCInParallelWithParallelLC:
      x = Inverse(SeriesResonatorImpedance(e[0], e[1], w)) +
          ParallelResonatorAdmittance(e[2], e[3], w);
      impedance = false;
      break;
  }
  const bool wanted_impedance = arm.placement == ArmPlacement::kSeries;
  return impedance == wanted_impedance ? x : Inverse(x);
}

double Largest(const Complex& z) { return std::max(std::abs(z.real()), std::abs(z.imag())); }

// The voltage across and the current into the ladder at one node, looking
// towards the load, with their derivatives, all times 2^exponent.
struct ChainState {
  Complex v, i, dv, di;
  int exponent = 0;

  void Rescale() {
    const double largest = std::max({Largest(v), Largest(i), Largest(dv), Largest(di)});
    if (largest < kLargestUnscaled && largest > kSmallestUnscaled) return;
    if (!(largest > 0.0) || !std::isfinite(largest)) return;
    const int e = std::ilogb(largest);
    for (Complex* z : {&v, &i, &dv, &di})
      *z = {std::ldexp(z->real(), -e), std::ldexp(z->imag(), -e)};
    exponent += e;
  }
};

// How many roundings above an exact resonance are tried.
constexpr int kResonanceSteps = 64;

ResponsePoint Unsolvable(double frequency_hz) {
  return {frequency_hz, kNaN, kNaN, kNaN, kNaN, kNaN};
}

// Runs the recurrence from the load to the source at w; false when an arm's
// immittance is not finite: a lossless resonator hit exactly, whose
// reciprocal of zero the complex arithmetic turns into NaN.
bool RunChain(const Ladder& ladder, double w, ChainState& s) {
  for (auto arm = ladder.arms.rbegin(); arm != ladder.arms.rend(); ++arm) {
    const Immittance x = ArmImmittance(*arm, w);
    // Components, not norms: the norm of a large finite immittance near a
    // resonance overflows though the value itself is usable.
    if (!std::isfinite(Largest(x.value)) || !std::isfinite(Largest(x.slope))) return false;
    if (arm->placement == ArmPlacement::kShunt) {
      s.di += x.slope * s.v + x.value * s.dv;
      s.i += x.value * s.v;
    } else {
      s.dv += x.slope * s.i + x.value * s.di;
      s.v += x.value * s.i;
    }
    s.Rescale();
  }
  return true;
}

}  // namespace

ResponsePoint AnalyzeLadderAt(const Ladder& ladder, double frequency_hz, GroupDelay delay) {
  const double rs = ladder.source_resistance;
  const double rl = ladder.load_resistance;
  const ChainState start{1.0, 1.0 / rl, 0.0, 0.0};
  ChainState s = start;
  const double w = 2.0 * std::numbers::pi * frequency_hz;
  // At a resonance hit exactly the point is taken at the first rounding
  // above it where every arm is finite (a resonator's reactance can round to
  // zero for a few roundings on), as a nodal solve or a simulator, whose
  // rounding never meets the zero exactly, sees it: hundreds of decibels
  // down, finite.
  double at = w;
  for (int step = 0; !RunChain(ladder, at, s); ++step) {
    if (step == kResonanceSteps) return Unsolvable(frequency_hz);
    s = start;
    at = std::nextafter(at, kInfinity);
  }
  // The source's current: what flows into its resistor and into the ladder.
  // The load voltage for a unit current is 2^-exponent / source.
  const Complex source = s.v / rs + s.i;
  const Complex source_slope = s.dv / rs + s.di;
  const double source_norm = std::norm(source);
  if (!std::isfinite(source_norm) || !(source_norm > 0.0) || !std::isfinite(std::norm(s.v))) {
    return Unsolvable(frequency_hz);
  }

  ResponsePoint p;
  p.frequency_hz = frequency_hz;
  p.gain_db =
      10.0 * std::log10(4.0 / (rl * rs * source_norm)) - s.exponent * kDecibelsPerOctaveOfVoltage;
  // As in the nodal analysis: a lossless passband can round a few 1e-15 dB
  // above the available power.
  if (p.gain_db > 0.0) p.gain_db = 0.0;
  // Magnitudes, not squared norms: at a notch the chain's values are large
  // enough that their squares overflow.
  const double reflection = std::abs(s.v - rs * s.i) / std::abs(s.v + rs * s.i);
  p.return_loss_db = -20.0 * std::log10(reflection) + 0.0;
  p.vswr = reflection < 1.0 ? (1.0 + reflection) / (1.0 - reflection) : kInfinity;
  p.phase_deg = std::arg(std::conj(source)) * kDegreesPerRadian;
  // The delay is d arg(source) / dw = Im(source' / source).
  p.group_delay_s = delay == GroupDelay::kSkipped
                        ? kNaN
                        : (source_slope * std::conj(source)).imag() / source_norm;
  return p;
}

std::vector<ResponsePoint> AnalyzeLadder(const Ladder& ladder,
                                         const std::vector<double>& frequencies_hz) {
  std::vector<ResponsePoint> points(frequencies_hz.size());
  ForEachChunk(frequencies_hz.size(), kPointsPerThread, [&](const ChunkRange& chunk) {
    for (std::size_t i = chunk.begin; i < chunk.end; ++i)
      points[i] = AnalyzeLadderAt(ladder, frequencies_hz[i]);
  });
  return points;
}

}  // namespace zd
