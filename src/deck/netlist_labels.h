// The label table shared by the circuit table and the deck writer.
#pragma once

#include <array>
#include <string>

namespace zd {

// 21 rows by 4 columns: column 0 the node pair and column 1 the element label
// of the shunt-capacitor-input ladder, column 2 the element label and column 3
// the node pair of the series-inductor-input ladder.
using NetlistLabels = std::array<std::array<std::string, 4>, 21>;

}  // namespace zd
