// Standard values and Q losses over every element of every arm. A ladder of
// doubles takes the series' decimal values themselves (2.2e-9, not the
// single nearest to it), so that its deck lists the part's printed value.
#include "filter/realised_model_ladder.h"

#include <cmath>
#include <numbers>

#include "filter/denormalized_ladder.h"
#include "filter/standard_values.h"

namespace zd {
namespace {

constexpr int kExactPowersOfTen = 22;  // 10^22 is the last power of ten a double holds

// The double nearest the series' decimal that the single `standard` is
// nearest to: the significant digits as an integer, scaled by an exact power
// of ten in one correctly rounded operation.
double StandardDecimal(float standard, ESeries series) {
  const double value = standard;
  if (!(value > 0.0) || !std::isfinite(value)) return value;
  const int digits = ESeriesSignificantDigits(series);
  const int scale = static_cast<int>(std::floor(std::log10(value))) - (digits - 1);
  if (scale < -kExactPowersOfTen || scale > kExactPowersOfTen) return value;
  const double power = std::pow(10.0, std::abs(scale));  // exact below 10^23
  const double mantissa = std::round(scale < 0 ? value * power : value / power);
  return scale < 0 ? mantissa / power : mantissa * power;
}

}  // namespace

Ladder RealiseModelLadder(const Ladder& nominal, const PartChoice& choice, double reference_hz) {
  Ladder ladder = nominal;
  const bool singles = nominal.stored_singles;
  const double omega = singles ? static_cast<double>(CutoffOmega(static_cast<float>(reference_hz)))
                               : 2.0 * std::numbers::pi * reference_hz;
  for (LadderArm& arm : ladder.arms) {
    for (LadderElement& e : arm.elements) {
      const bool capacitor = e.kind == ElementKind::kCapacitor;
      const std::optional<ESeries>& series =
          capacitor ? choice.capacitor_series : choice.inductor_series;
      if (series) {
        const float standard = NearestStandardValue(*series, static_cast<float>(e.nominal)).value;
        e.value = singles ? static_cast<double>(standard) : StandardDecimal(standard, *series);
        e.standard = true;
      }
      const std::optional<float>& q = capacitor ? choice.capacitor_q : choice.inductor_q;
      if (!q) continue;
      const double loss = capacitor ? *q / (omega * e.value) : omega * e.value / *q;
      e.loss_ohms = singles ? static_cast<double>(static_cast<float>(loss)) : loss;
    }
  }
  return ladder;
}

}  // namespace zd
