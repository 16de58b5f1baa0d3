// The program-wide design data: created once in main and kept for the whole
// run, so every design overwrites only the rows it uses.
#pragma once

#include <array>

#include "deck/netlist_labels.h"
#include "filter/design_data.h"
#include "filter/realised_ladder.h"

namespace zd {

struct ProgramState {
  DesignParameters design;
  PrototypeTable prototype{};
  ElementTable elements{};
  NetlistLabels labels;
  TchebychevScratch tchebychev;
  // Both forms as they are built from standard parts of finite Q, for the
  // commands that are asked for them: shunt-capacitor input first.
  std::array<RealisedLadder, 2> realised{};
};

inline RealisedLadder& RealisedForm(ProgramState& state, LadderForm form) {
  return state.realised[form == LadderForm::kShuntCapacitorInput ? 0 : 1];
}
inline const RealisedLadder& RealisedForm(const ProgramState& state, LadderForm form) {
  return state.realised[form == LadderForm::kShuntCapacitorInput ? 0 : 1];
}

}  // namespace zd
