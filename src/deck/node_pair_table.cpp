// The node-pair table of the ladder positions.
#include "deck/node_pair_table.h"

namespace zd {

// Shunt-capacitor input: odd positions are capacitors from node (k+1)/2 to
// ground, even ones inductors from node k/2 to k/2+1. Series-inductor input:
// odd positions are inductors from node (k+1)/2 to (k+1)/2+1, even ones
// capacitors from node k/2+1 to ground.
const std::array<std::string_view, 13> NodePairTable = {
    "1    0 1    2",  //
    "1    2 2    0",  //
    "2    0 2    3",  //
    "2    3 3    0",  //
    "3    0 3    4",  //
    "3    4 4    0",  //
    "4    0 4    5",  //
    "4    5 5    0",  //
    "5    0 5    6",  //
    "5    6 6    0",  //
    "6    0 6    7",  //
    "6    7 7    0",  //
    "7    0 7    8",  //
};

}  // namespace zd
