// The outputs of a high-pass, band-pass or band-stop design: a table that
// lists each arm as it is built (its place, its structure and its values),
// with the spread of the inductors and of the capacitors, and JSON and CSV
// whose rows name the arm each element belongs to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "filter/ladder_value_spread.h"
#include "views/design.h"

namespace zd {

// "series", "shunt".
std::string_view ArmPlacementName(ArmPlacement placement);
// "L", "C", "series LC", "parallel LC", ...
std::string_view ArmShapeName(ArmShape shape);

// The spread lines of a ladder: the inductors' and the capacitors' largest
// over smallest value, and a note when either is above kWideSpread.
std::vector<std::string> SpreadLines(const Ladder& ladder);

std::string BandDesignTable(const Design& design);
std::string BandDesignJson(const Design& design);
std::string BandDesignCsv(const Design& design);

}  // namespace zd
