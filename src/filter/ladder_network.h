// The network of one ladder form of a finished design, numbered and named as
// its deck numbers and names it: RGEN from node 1 to ground (row 0), the
// reactive elements of rows 1..n between consecutive nodes or to ground, and
// RLOAD from the output node to ground (row n+1).
#pragma once

#include "filter/design_data.h"
#include "filter/network.h"

namespace zd {

// The load resistor's node other than ground.
int LadderOutputNode(FilterOrder n, LadderForm form);

// The element values are the stored singles of the form's column of the
// table, widened to double.
Network BuildLadderNetwork(const ElementTable& elements, FilterOrder n, LadderForm form);

}  // namespace zd
