// Filling the label table: the element labels that the circuit table shows
// and the element names and node pairs that a deck lists.
#pragma once

#include <string_view>

#include "deck/netlist_labels.h"
#include "filter/design_data.h"

namespace zd {

// Columns 1 and 2 of rows 1..n: "C" and "L" followed by the position's digits
// and the suffix, exchanged on the even rows the way the element values are,
// so column 1 reads C1, L2, C3, ... and column 2 L1, C2, L3, ...
void WriteElementLabels(FilterOrder n, std::string_view suffix, NetlistLabels& labels);

// Rows 0..n+1, all four columns, with the deck's element names (RGEN, C1, L2,
// ..., RLOAD) and node pairs.
void BuildNetlistLabels(FilterOrder n, NetlistLabels& labels);

}  // namespace zd
