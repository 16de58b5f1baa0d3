// Numbers with SI prefixes for people to read: axis labels (100k, 1M, 2.2G)
// and quantities with their unit (1.000 MHz, 318.3 ns).
#pragma once

#include <string>
#include <string_view>

namespace zd {

// `digits` significant digits (trailing zeros dropped) and a prefix from f
// to P, no unit: 100k, 1M, 1.5M, 20, 500m.
std::string SiLabel(double value, int digits = 3);

// Up to `digits` significant digits (trailing zeros dropped), a blank, the
// prefix and the unit: "1 MHz", "455 kHz", "4.7 kohm".
std::string SiShort(double value, int digits, std::string_view unit);

// Exactly `digits` significant digits, a blank, the prefix and the unit:
// "1.000 MHz", "318.3 ns", "50.00 ohm".
std::string SiQuantity(double value, int digits, std::string_view unit);

}  // namespace zd
