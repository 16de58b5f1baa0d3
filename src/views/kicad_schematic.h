// The ladder as a KiCad schematic (.kicad_sch of the KiCad 6 format,
// version 20211123, which KiCad 6 to 9 open): the symbols it uses (resistor,
// inductor, capacitor, current source, ground) written into the file, the
// parts with every digit of their values and the simulator fields, the
// source and load as in the deck, wires and a net label of each deck node,
// and the deck's AC sweep as a text directive, so that KiCad's own
// simulator runs it as it stands. Everything lies on KiCad's 1.27 mm grid.
#pragma once

#include <string>

#include "views/schematic_layout.h"

namespace zd {

std::string RenderKicadSchematic(const SchematicDesign& design);

}  // namespace zd
