// Numbers as engineers type them on a command line.
//
// A text is, in order: an optional sign; the number; an optional SI prefix;
// an optional unit that fits the quantity. Blanks (spaces, tabs) may stand
// around the whole text and between its parts ("1 MHz", "4.7 k", "4k7 ohm"),
// never inside the number, the prefix or the unit.
//
// The number is a decimal (1.5, .5, 3.) with an optional exponent (1e-3,
// 7.1E+6), or a code with a mark in place of the point (IEC 60062): digits
// before the mark, after it or both (4k7, 2M2, 1n5, 4u7, k47, 47k). The marks
// are the prefixes; in ohm quantities and plain numbers also R, which stands
// for the point alone (4R7 and 4.7 are the same, R47 is 0.47, 47R is 47); in
// ohm quantities also the ohm sign before digits (4Ω7 is 4.7 ohm). R is never
// a unit, and in hertz and decibel quantities it is refused like any other
// letter.
//
// The prefixes: f p n u µ μ m k K M G T, and meg in any case for mega. m is
// milli and M mega. The units, letters in any case: Hz; ohm, ohms, Ω (the ohm
// sign or the Greek capital omega); dB. A plain number takes no unit.
//
// Refused as slips: a code after a point or an exponent (1.5k7, 4.7R, 1e3R7),
// a prefix after R or after another prefix (4R7k, 4k7M), a blank inside a
// code (4 k7). Refused as ambiguous: the lower-case prefix m with the
// lower-case unit hz (14mhz), which reads as millihertz but is most often
// meant as megahertz; 14mHz is millihertz, 14MHz, 14MHZ and 14Mhz megahertz.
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
  // For an invalid text: what is wrong with it, quoting the part at fault
  // (the text is quoted without its surrounding blanks).
  std::string problem;
};

EngineeringNumber ParseEngineeringNumber(std::string_view text, QuantityUnit unit);

// Counts beyond this are given as this, with their sign, for a range check
// to refuse.
constexpr long long kEngineeringCountLimit = 1'000'000'000'000LL;

// A count in the syntax of a plain number: 1k, 10K, 1e3, 1k5, 1 meg.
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
