// The lines of the circuit table: both ladder forms of a design side by side,
// as the table screen shows them and the command line prints them.
#pragma once

#include "deck/netlist_labels.h"
#include "filter/design_data.h"

namespace zd {

class TextTarget;

struct TableDesign {
  FilterFamily family = FilterFamily::kButterworth;
  FilterOrder order = 1;
  float cutoff_frequency = 0.0f;          // hertz
  float passband_ripple = 0.0f;           // dB, shown for Tchebychev tables only
  const NetlistLabels* labels = nullptr;  // display labels in columns 1 and 2
  const ElementTable* elements = nullptr;
};

// Fills the display labels ("Ro    = ", "C1 = ", ..., "Rload = ") of rows
// 0..n+1 in columns 1 and 2.
void WriteDisplayLabels(FilterOrder n, NetlistLabels& labels);

// The two heading lines, an empty line, the column heading and the ladder
// rows 0..n+1; every line starts with one blank.
void WriteTableLines(TextTarget& target, const TableDesign& design);

}  // namespace zd
