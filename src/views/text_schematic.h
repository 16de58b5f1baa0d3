// The ladder drawn in the terminal with box-drawing characters (or in ASCII:
// + - | and `u`, `ohm`): the source and RGEN at the left, series arms along
// the signal rail, shunt arms down to the ground rail, RLOAD at the right,
// each part with its name and value. A ladder too long for 80 columns goes
// on in stacked rows, the signal rail leaving one row at a lettered mark
// ("─» A") and entering the next at the same mark ("A »─"); each row has its
// own ground.
#pragma once

#include <string>

#include "views/part_value_text.h"
#include "views/schematic_layout.h"

namespace zd {

// Lines end in "\n"; none is wider than kTextSchematicColumns.
inline constexpr int kTextSchematicColumns = 80;

std::string RenderTextSchematic(const SchematicDesign& design, SchematicCharset charset);

}  // namespace zd
