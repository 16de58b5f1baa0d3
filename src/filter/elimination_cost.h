// What a network that is no chain costs to factorise at each frequency:
// the sum over its nodes of the square of the number of nodes each one is
// joined to when it is eliminated, in a minimum-degree order (the order a
// sparse LU's analysis aims at). The fill of a closely meshed network grows
// this far faster than its size, so a deck is held to a bound on it rather
// than on its nodes alone.
#pragma once

#include "filter/network.h"

namespace zd {

// The most a deck's network may cost per frequency, in multiply-adds:
// about ten milliseconds a point, for the thousand or so points of a
// response and its readout. (A grid of 40 x 50 nodes costs 8.7e5, a cube of
// 14 x 14 x 14 nodes 2.7e7.)
constexpr double kLargestEliminationCost = 2e6;

// The cost, counted until it passes `limit` (then some value above it).
double EliminationCost(const Network& network, double limit = kLargestEliminationCost);

}  // namespace zd
