// The values of a drawing's parts as text: for people, three digits, an SI
// prefix and the unit ("270 pF", "1.5 µH", "4.7 kΩ", or "1.5 uH", "4.7 kohm"
// in ASCII); for a simulator, every digit of the double with SPICE's scale
// suffix ("15.915494309189535u", "2.2Meg"), so it reads back as the model's
// value.
#pragma once

#include <string>

#include "views/schematic_layout.h"

namespace zd {

enum class SchematicCharset { kUnicode, kAscii };

std::string PartValueLabel(PartSymbol symbol, double value, SchematicCharset charset);

std::string SpiceValueText(double value);

}  // namespace zd
