// The schematics a design is handed on as: the drawing for the terminal, the
// KiCad and LTspice schematics and the SVG one, each of the ladder of the
// chosen form as it is built.
#pragma once

#include <string>

#include "cli/option_values.h"
#include "filter/ladder_model.h"
#include "views/design.h"
#include "views/part_value_text.h"

namespace zd {

// The ladder of the design's form as the deck lists it: a low-pass one from
// the stored element table, any other band's from its model, and either as
// built from the chosen parts.
Ladder SchematicLadder(const Design& design);

// The bytes of one of the schematic formats (kSchematic, kKicad, kLtspice);
// the terminal drawing in charset.
std::string DesignSchematic(const Design& design, DesignFormat format, SchematicCharset charset);

// The SVG schematic.
std::string DesignSvgSchematic(const Design& design);

}  // namespace zd
