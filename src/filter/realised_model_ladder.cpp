// Standard values and Q losses over every element of every arm.
#include "filter/realised_model_ladder.h"

#include <numbers>

#include "filter/denormalized_ladder.h"
#include "filter/standard_values.h"

namespace zd {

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
        e.value = static_cast<double>(NearestStandardValue(*series, static_cast<float>(e.nominal)).value);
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
