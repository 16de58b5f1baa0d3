// The ladder as an SVG drawing: resistor zig-zags, coils, capacitor plates,
// the current source and ground, from left to right with the name and value
// beside each part and the design's line as the title. Each part's group
// carries data-part (its name), data-nodes (its deck nodes, a then b),
// data-value (every digit of its value) and data-pins (the points of its
// pins), and each wire is a line between its end points, so that a program
// can read the circuit back from the drawing.
#pragma once

#include <string>

#include "views/schematic_layout.h"

namespace zd {

std::string RenderSvgSchematic(const SchematicDesign& design);

}  // namespace zd
