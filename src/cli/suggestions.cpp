// Close names by edit distance and prefix. The distance is the Lowrance-Wagner
// form of Damerau-Levenshtein, which lets an edit fall inside a swapped pair.
#include "cli/suggestions.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace zd {
namespace {

// More edits than this and a name is no longer taken for a slip of the keys.
constexpr std::size_t kMostEdits = 2;
// ... nor when the edits are more than this share of what was typed.
constexpr std::size_t kLettersPerEdit = 2;
// A beginning shared by more names than this says too little to name them.
constexpr std::size_t kMostPrefixed = 3;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
  return lowered;
}

// The letters of an option's name, without its dashes.
std::size_t LetterCount(std::string_view name) {
  return name.size() - std::min(name.find_first_not_of('-'), name.size());
}

}  // namespace

std::size_t DamerauLevenshteinDistance(std::string_view a, std::string_view b) {
  constexpr std::size_t kAlphabet = 1u << CHAR_BIT;
  // The last row in which each character of a was seen.
  std::array<std::size_t, kAlphabet> last_row_of{};
  const std::size_t rows = a.size() + 2;
  const std::size_t columns = b.size() + 2;
  const std::size_t infinite = a.size() + b.size();
  // d[i + 1][j + 1] is the distance of a's first i characters to b's first j;
  // row and column 0 hold the bound that keeps a swap from reaching past the start.
  std::vector<std::size_t> d(rows * columns);
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * columns + j]; };
  at(0, 0) = infinite;
  for (std::size_t i = 0; i <= a.size(); ++i) {
    at(i + 1, 0) = infinite;
    at(i + 1, 1) = i;
  }
  for (std::size_t j = 0; j <= b.size(); ++j) {
    at(0, j + 1) = infinite;
    at(1, j + 1) = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // The last column of this row whose character equals a's.
    std::size_t last_match_column = 0;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t k = last_row_of[static_cast<unsigned char>(b[j - 1])];
      const std::size_t l = last_match_column;
      const bool same = a[i - 1] == b[j - 1];
      if (same) last_match_column = j;
      const std::size_t swap = at(k, l) + (i - k - 1) + 1 + (j - l - 1);
      at(i + 1, j + 1) =
          std::min({at(i, j) + (same ? 0 : 1), at(i + 1, j) + 1, at(i, j + 1) + 1, swap});
    }
    last_row_of[static_cast<unsigned char>(a[i - 1])] = i;
  }
  return at(a.size() + 1, b.size() + 1);
}

std::vector<std::string> CloseNames(std::string_view typed,
                                    const std::vector<std::string>& candidates) {
  const std::string lowered = Lowered(typed);
  std::vector<std::string> close;
  for (const std::string& c : candidates) {
    if (Lowered(c) == lowered) close.push_back(c);
  }
  if (!close.empty()) return close;

  // A name cut short: the few it begins are what was meant, more than nearer
  // names that differ in a letter ("--es" is --eseries, not --as).
  if (LetterCount(typed) > 0) {
    for (const std::string& c : candidates) {
      if (Lowered(c).starts_with(lowered)) close.push_back(c);
    }
    if (!close.empty() && close.size() <= kMostPrefixed) return close;
    close.clear();
  }

  const std::size_t most = std::min(kMostEdits, LetterCount(typed) / kLettersPerEdit);
  std::size_t nearest = most + 1;
  for (const std::string& c : candidates) {
    const std::size_t distance = DamerauLevenshteinDistance(lowered, Lowered(c));
    if (distance > most || distance > nearest) continue;
    if (distance < nearest) close.clear();
    nearest = distance;
    close.push_back(c);
  }
  return close;
}

std::string DidYouMean(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  std::string text = "did you mean";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    text += (i == 0 ? " '" : last ? " or '" : ", '") + names[i] + "'";
  }
  return text + "?";
}

}  // namespace zd
