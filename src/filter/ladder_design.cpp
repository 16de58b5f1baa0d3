// The two ways a design becomes a ladder: the stored table of a low-pass, or
// the double-precision prototype through the band transform.
#include "filter/ladder_design.h"

#include "filter/band_transform.h"
#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/prototype_values.h"
#include "filter/tchebychev_prototype.h"

namespace zd {

Ladder DesignLadder(const LadderDesign& design) {
  if (design.band.kind == BandKind::kLowPass) {
    PrototypeTable g{};
    if (design.family == FilterFamily::kTchebychev) {
      TchebychevScratch scratch{};
      ComputeTchebychevPrototype(design.order, g, static_cast<float>(design.ripple_db), scratch);
    } else {
      ComputeButterworthPrototype(design.order, g);
    }
    ElementTable elements{};
    DenormalizeLadder(static_cast<float>(design.source_ohms),
                      static_cast<float>(design.band.cutoff_hz), design.order, g, elements);
    return LowPassLadderFromTable(elements, design.order, design.form);
  }
  const Ladder normalised = NormalisedLowPassLadder(
      PrototypeValues(design.family, design.order, design.ripple_db), design.form);
  return TransformLadder(normalised, design.band, design.source_ohms);
}

}  // namespace zd
