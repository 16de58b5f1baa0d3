// The free format: how a number is written without a template (coefficient
// listings, error codes, the free-space figure, labels such as C1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zd {

// A blank or "-", then the number: up to seven significant digits in plain
// notation when that needs no more than seven places on either side of the
// point, exponent notation (1.234567E-02) otherwise; no 0 before a leading point.
// A value that is no number is written as a word, never as digits: " INF",
// "-INF" or " NAN".
std::string FormatFreeNumber(float value);

// "INF", "-INF" or "NAN" for an infinity or a NaN, empty for a finite value:
// how every number field and the free format show what is not a number.
std::string_view NonFiniteWord(float value);
// A blank or "-", then the decimal digits.
std::string FormatFreeNumber(int value);
std::string FormatFreeNumber(std::int64_t value);

// The free format of an integer; labels drop its leading blank.
std::string IntegerToText(int value);

}  // namespace zd
