// The program-wide design data: created once in main and kept for the whole
// run, so every design overwrites only the rows it uses.
#pragma once

#include "deck/netlist_labels.h"
#include "filter/design_data.h"

namespace zd {

struct ProgramState {
  DesignParameters design;
  PrototypeTable prototype{};
  ElementTable elements{};
  NetlistLabels labels;
  TchebychevScratch tchebychev;
};

}  // namespace zd
