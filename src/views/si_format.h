// Numbers with SI prefixes for people to read: axis labels (100k, 1M, 2.2G)
// and quantities with their unit (1.000 MHz, 318.3 ns), and the ends of
// accepted ranges.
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

// Which end of a range a bound is: the text is rounded inwards, so that the
// number shown is itself inside the range.
enum class BoundSide { kLower, kUpper };
// kSi: a prefix from f to P where one fits ("10.00 Gohm"), else an exponent;
// kNone: plain digits from 0.001 to the digits' width ("133.0 dB"), else an
// exponent ("1.036e-06 dB").
enum class BoundPrefix { kSi, kNone };

// Exactly `digits` significant digits, rounded into the range, a blank and
// the unit (after the prefix): "5.878e-39 ohm", "1.701e+37 Hz".
std::string SiBound(double value, int digits, std::string_view unit, BoundSide side,
                    BoundPrefix prefix);

}  // namespace zd
