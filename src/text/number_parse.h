// The parse and conversion of a typed numeric answer: decimal with sign,
// point and E/D exponent (blanks and tabs inside ignored), &H hexadecimal,
// & or &O octal, and the type marks ! # % &.
#pragma once

#include <string_view>

namespace zd {

enum class NumberTarget { kInteger, kSingle };

enum class ParseOutcome {
  kNumber,        // value holds the converted number
  kRedo,          // the text is not a number
  kOverflow,      // outside the target's range
  kTypeMismatch,  // a type mark the number does not allow
};

struct ParsedNumber {
  ParseOutcome outcome = ParseOutcome::kRedo;
  // A 16-bit integer or a single, exactly as the target holds it.
  double value = 0.0;
};

ParsedNumber ParseNumberEntry(std::string_view line, NumberTarget target);

}  // namespace zd
