// Which nodes of a network reach ground through its elements. At any
// frequency above zero every resistor, capacitor and inductor carries
// current, so a group of nodes joined to each other but not to ground has no
// voltage the nodal equations fix: the network is singular at every
// frequency, and the group is what a deck has to be told about.
#pragma once

#include <vector>

#include "filter/network.h"

namespace zd {

// The groups of nodes with no path to ground, each in rising order and the
// groups in the order of their lowest node; empty when every node reaches
// ground. Nodes that no element touches are not counted.
std::vector<std::vector<int>> FloatingNodeGroups(const Network& network);

}  // namespace zd
