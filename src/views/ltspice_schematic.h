// The ladder as an LTspice schematic (.asc, Version 4, ASCII): res, cap, ind
// and current symbols named and valued as in the deck (every digit, `u` for
// micro, `Meg` for mega), wires between the 16-unit grid points, ground
// flags and a flag naming each deck node, the design's line as a comment and
// the deck's AC sweep as a directive.
#pragma once

#include <string>

#include "views/schematic_layout.h"

namespace zd {

std::string RenderLtspiceSchematic(const SchematicDesign& design);

}  // namespace zd
