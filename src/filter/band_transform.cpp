// Each normalised element becomes one element (low-pass, high-pass) or one
// resonator (band-pass, band-stop); the arm's shape follows from how its
// elements were joined.
#include "filter/band_transform.h"

#include <numbers>
#include <stdexcept>

namespace zd {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Scales {
  double r;  // ohms
  double w;  // the cutoff, or the centre, in rad/s
  double b;  // the bandwidth in rad/s (two-edge bands)
};

// One element for a one-edge band.
LadderElement OneEdgeElement(const LadderElement& e, BandKind kind, const Scales& s) {
  const double g = e.value;
  const int k = e.role.prototype_element;
  const bool inductor = e.kind == ElementKind::kInductor;
  if (kind == BandKind::kLowPass) {
    return MakeLadderElement(e.kind, inductor ? g * s.r / s.w : g / (s.r * s.w), k, e.role.part);
  }
  if (inductor)
    return MakeLadderElement(ElementKind::kCapacitor, 1.0 / (g * s.r * s.w), k, e.role.part);
  return MakeLadderElement(ElementKind::kInductor, s.r / (g * s.w), k, e.role.part);
}

struct Resonator {
  bool series;  // a series LC, else a parallel LC
  LadderElement l;
  LadderElement c;
};

// The resonator of one element for a two-edge band, resonant at w0.
Resonator TwoEdgeResonator(const LadderElement& e, BandKind kind, const Scales& s) {
  const double g = e.value;
  const int k = e.role.prototype_element;
  const double w0_squared = s.w * s.w;
  const bool inductor = e.kind == ElementKind::kInductor;
  // Band-pass: L -> series, C -> parallel; band-stop the other way round.
  const bool series = inductor == (kind == BandKind::kBandPass);
  const ArmPart part = series ? ArmPart::kSeriesResonator : ArmPart::kParallelResonator;
  double l = 0.0;
  double c = 0.0;
  if (kind == BandKind::kBandPass) {
    if (inductor) {
      l = g * s.r / s.b;
      c = s.b / (g * s.r * w0_squared);
    } else {
      c = g / (s.r * s.b);
      l = s.r * s.b / (g * w0_squared);
    }
  } else {
    if (inductor) {
      l = g * s.r * s.b / w0_squared;
      c = 1.0 / (g * s.r * s.b);
    } else {
      l = s.r / (g * s.b);
      c = g * s.b / (s.r * w0_squared);
    }
  }
  return {series, MakeLadderElement(ElementKind::kInductor, l, k, part),
          MakeLadderElement(ElementKind::kCapacitor, c, k, part)};
}

ArmShape OneResonatorShape(const Resonator& r) {
  return r.series ? ArmShape::kSeriesLC : ArmShape::kParallelLC;
}

LadderArm TransformArm(const LadderArm& arm, BandKind kind, const Scales& s) {
  LadderArm out;
  out.placement = arm.placement;
  if (!IsTwoEdgeBand(kind)) {
    out.shape = arm.shape;
    for (const LadderElement& e : arm.elements) out.elements.push_back(OneEdgeElement(e, kind, s));
    if (kind == BandKind::kHighPass) {
      if (arm.shape == ArmShape::kInductor) out.shape = ArmShape::kCapacitor;
      if (arm.shape == ArmShape::kCapacitor) out.shape = ArmShape::kInductor;
      // An L comes before its C in a two-element arm.
      if (out.elements.size() == 2) std::swap(out.elements[0], out.elements[1]);
    }
    return out;
  }
  if (arm.elements.size() == 1) {
    const Resonator r = TwoEdgeResonator(arm.elements[0], kind, s);
    out.shape = OneResonatorShape(r);
    out.elements = {r.l, r.c};
    return out;
  }
  if (arm.shape != ArmShape::kSeriesLC && arm.shape != ArmShape::kParallelLC) {
    throw std::invalid_argument("a four-element arm has no band transform");
  }
  // Two elements in series (or in parallel) become two resonators in series
  // (or in parallel): one of each kind, the series one first.
  Resonator a = TwoEdgeResonator(arm.elements[0], kind, s);
  Resonator b = TwoEdgeResonator(arm.elements[1], kind, s);
  if (!a.series) std::swap(a, b);
  out.shape = arm.shape == ArmShape::kSeriesLC ? ArmShape::kSeriesLCInSeriesWithParallelLC
                                               : ArmShape::kSeriesLCInParallelWithParallelLC;
  out.elements = {a.l, a.c, b.l, b.c};
  return out;
}

}  // namespace

Ladder TransformLadder(const Ladder& normalised, const FilterBand& band, double source_ohms) {
  Scales s{source_ohms, kTwoPi * BandCentreHz(band), kTwoPi * BandwidthHz(band)};
  Ladder ladder;
  ladder.source_resistance = normalised.source_resistance * source_ohms;
  ladder.load_resistance = normalised.load_resistance * source_ohms;
  for (const LadderArm& arm : normalised.arms) {
    ladder.arms.push_back(TransformArm(arm, band.kind, s));
  }
  NameLadderElements(ladder);
  return ladder;
}

}  // namespace zd
