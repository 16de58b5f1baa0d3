// The parts of a realised design as plain text lines, for the table output:
// every capacitor and inductor of both forms with its nominal value, the
// standard value bought, the error of that in percent and its loss resistor.
#pragma once

#include <string>

#include "views/design.h"

namespace zd {

// Rows 1 .. order of both realised forms under the heading of the choice.
std::string PartsTable(const PartChoice& choice, FilterOrder order, const RealisedForms& forms);

}  // namespace zd
