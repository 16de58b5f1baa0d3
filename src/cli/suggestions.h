// The names a mistyped command or option was most likely meant to be, for the
// "did you mean" of its refusal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// The least number of insertions, deletions, substitutions and swaps of two
// neighbouring characters that turn one text into the other (unrestricted:
// a swapped pair may be edited further, so "ca" to "abc" is 2).
std::size_t DamerauLevenshteinDistance(std::string_view a, std::string_view b);

// The candidates typed most likely stands for, in the candidates' order:
// those equal to it but for case; else those it begins, when they are one to
// three; else the nearest ones, when they are at most two edits away and the
// edits are at most half the letters of typed, so that "-x" is not taken for
// "-f". Empty when none is close.
std::vector<std::string> CloseNames(std::string_view typed,
                                    const std::vector<std::string>& candidates);

// "did you mean 'a'?", "did you mean 'a' or 'b'?", or empty for no names.
std::string DidYouMean(const std::vector<std::string>& names);

}  // namespace zd
