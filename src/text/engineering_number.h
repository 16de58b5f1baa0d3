// Numbers as engineers type them on a command line: a decimal or exponent
// number, an optional SI prefix (case-sensitive: m is milli, M and meg mega),
// the 4k7 form with the prefix in place of the point, and an optional unit
// that fits the quantity (any case).
#pragma once

#include <string>
#include <string_view>

namespace zd {

// kPlain: a number without a unit, such as a quality factor.
enum class QuantityUnit { kHertz, kOhm, kDecibel, kPlain };

struct EngineeringNumber {
  bool valid = false;
  // The single nearest to the exact decimal value; an infinity beyond the
  // single range, which the caller's range check refuses like any other
  // value outside it.
  float value = 0.0f;
  // For an invalid text: what is wrong with it, quoting the part at fault.
  std::string problem;
};

EngineeringNumber ParseEngineeringNumber(std::string_view text, QuantityUnit unit);

// The unit as the messages and help texts name it: "Hz", "ohm", "dB"; empty
// for a plain number.
std::string_view UnitName(QuantityUnit unit);

}  // namespace zd
