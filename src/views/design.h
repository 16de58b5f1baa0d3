// A design as computed, in the tables its writers read: the prototype, the
// element values of both ladder forms, the deck's element names and nodes,
// and both forms as built from the chosen parts.
#pragma once

#include <array>

#include "deck/netlist_labels.h"
#include "filter/design_data.h"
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
};

}  // namespace zd
