// The circuit table screen: both ladder forms of a design side by side in the
// work area, written through the output channel on the console device.
#pragma once

#include "deck/netlist_labels.h"
#include "filter/design_data.h"

namespace zd {

struct Session;

// Writes the display labels into columns 1 and 2 of rows 0..n+1, then shows
// the table from row 4, every line from column 2. The cutoff and the ripple
// come from the session's design parameters. The cursor ends at column 1 of
// row n+10.
void ShowCircuitTable(Session& session, FilterFamily family, FilterOrder n,
                      const ElementTable& elements, NetlistLabels& labels);

}  // namespace zd
