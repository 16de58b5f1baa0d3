// A design as computed, in the tables its writers read: the prototype, the
// element values of both ladder forms, the deck's element names and nodes,
// and both forms as built from the chosen parts.
#pragma once

#include <array>

#include "deck/netlist_labels.h"
#include <vector>

#include "filter/design_data.h"
#include "filter/filter_band.h"
#include "filter/ladder_model.h"
#include "filter/realised_ladder.h"

namespace zd {

// Both ladder forms, shunt-capacitor input first.
using RealisedForms = std::array<RealisedLadder, 2>;

inline RealisedLadder& RealisedForm(RealisedForms& forms, LadderForm form) {
  return forms[form == LadderForm::kShuntCapacitorInput ? 0 : 1];
}
inline const RealisedLadder& RealisedForm(const RealisedForms& forms, LadderForm form) {
  return forms[form == LadderForm::kShuntCapacitorInput ? 0 : 1];
}

// The ladder of the model of both forms, shunt-first first.
using ModelForms = std::array<Ladder, 2>;

inline const Ladder& ModelForm(const ModelForms& forms, LadderForm form) {
  return forms[form == LadderForm::kShuntCapacitorInput ? 0 : 1];
}

struct Design {
  FilterFamily family = FilterFamily::kButterworth;
  FilterOrder order = kMinimumOrder;
  // The form a deck or a response is made of; tables show both.
  LadderForm form = LadderForm::kShuntCapacitorInput;
  // The ripple (Tchebychev), source resistance and cutoff as accepted.
  DesignParameters parameters;
  PrototypeTable prototype{};
  ElementTable elements{};
  TchebychevScratch tchebychev;
  // Rows 0 .. n+1 with the deck's element names and node pairs.
  NetlistLabels labels;
  // The parts it is built from; nothing chosen is the nominal design.
  PartChoice parts;
  RealisedForms realised{};
  // The band; a low-pass design is the one of the tables above. Any other
  // band is made of the double prototype values g(0) .. g(n+1) through the
  // band transform: its ladder of both forms, nominal and as built (the
  // tables above are then unused).
  FilterBand band;
  std::vector<double> band_prototype;
  ModelForms band_ladders;
  ModelForms built_band_ladders;
};

inline bool IsLowPass(const Design& design) { return design.band.kind == BandKind::kLowPass; }

}  // namespace zd
