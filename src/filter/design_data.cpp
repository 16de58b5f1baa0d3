// The one-letter answers that name a family and a ladder form.
#include "filter/design_data.h"

namespace zd {
namespace {

// The answers arrive lower-cased; an upper-case letter is no answer.
bool IsLetter(std::string_view text, char lower) { return text.size() == 1 && text[0] == lower; }

}  // namespace

std::optional<FilterFamily> ParseFilterFamily(std::string_view letter) {
  if (IsLetter(letter, 'b')) return FilterFamily::kButterworth;
  if (IsLetter(letter, 't')) return FilterFamily::kTchebychev;
  return std::nullopt;
}

std::optional<LadderForm> ParseLadderForm(std::string_view letter) {
  if (IsLetter(letter, 'c')) return LadderForm::kShuntCapacitorInput;
  if (IsLetter(letter, 'l')) return LadderForm::kSeriesInductorInput;
  return std::nullopt;
}

}  // namespace zd
