// Options whose value is a count within a range, such as the order of a
// design or the number of frequencies, and the one wording of their refusals.
#pragma once

#include <string_view>

namespace zd {

enum class WholeNumberSyntax {
  // Digits only, with an optional +.
  kPlainDigits,
  // The engineering syntax without a unit, so that 1k and 1e3 are 1000.
  kEngineering,
};

// The value of text, or a Refusal naming option, the text and the range.
long long ParseWholeNumberOption(std::string_view option, std::string_view text, long long lowest,
                                 long long highest, WholeNumberSyntax syntax);

}  // namespace zd
