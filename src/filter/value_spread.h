// How far apart the element values of a network may be for the general
// (sparse LU) solution to keep its digits. Eliminating a node subtracts
// products of admittances, so an admittance many orders above the others
// at its node leaves the others' parts in the rounding of the difference.
// A chain is eliminated from its branch admittances and has no such limit;
// any other network is held to a spread of its resistances, and of its
// time constants (L / Rs and C Rs, against the source resistance), at which
// the solution keeps about six digits at the frequencies between them.
#pragma once

#include <cstddef>
#include <optional>

#include "filter/network.h"

namespace zd {

// The most the largest of a network's resistances, or of its time
// constants, may be over the smallest.
constexpr double kLargestValueSpread = 1e12;

// For a network that is no chain, the element that puts its values beyond
// the spread (the one of the two extremes farther from the middle of the
// others); none when they are within it, and for a chain.
std::optional<std::size_t> ElementBeyondValueSpread(const Network& network);

}  // namespace zd
