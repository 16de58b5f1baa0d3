// A finished design of any band as a ladder of the model: the prototype of
// the family, its normalised low-pass ladder of the chosen form, the band
// transform and the scaling to the source resistance.
#pragma once

#include "filter/design_data.h"
#include "filter/filter_band.h"
#include "filter/ladder_model.h"

namespace zd {

struct LadderDesign {
  FilterFamily family = FilterFamily::kButterworth;
  FilterOrder order = 1;
  double ripple_db = 0.0;  // Tchebychev only
  // Shunt-first (kShuntCapacitorInput) or series-first: which arm the
  // ladder starts with, whatever its elements are.
  LadderForm form = LadderForm::kShuntCapacitorInput;
  double source_ohms = 50.0;
  FilterBand band;
};

// A low-pass design is the design dialogue's: its element table computed in
// single precision from the source resistance, cutoff and ripple rounded to
// singles, widened, so that its values, network and deck are the table's.
// The other bands are computed in double from the double prototype values.
Ladder DesignLadder(const LadderDesign& design);

}  // namespace zd
