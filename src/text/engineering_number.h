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

// Counts beyond this are given as this, with their sign, for a range check
// to refuse.
constexpr long long kEngineeringCountLimit = 1'000'000'000'000LL;

// A count in the same syntax, without a unit: 1k, 10k, 1e3, 1k5.
struct EngineeringCount {
  enum class Reading { kWhole, kNotWhole, kInvalid };
  Reading reading = Reading::kInvalid;
  // For a whole number: the exact value, within the limit above.
  long long value = 0;
  // For an invalid text: what is wrong with it, quoting the part at fault.
  std::string problem;
};

EngineeringCount ParseEngineeringCount(std::string_view text);

// The unit as the messages and help texts name it: "Hz", "ohm", "dB"; empty
// for a plain number.
std::string_view UnitName(QuantityUnit unit);

}  // namespace zd
