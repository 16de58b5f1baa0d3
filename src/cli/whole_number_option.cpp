// Reading a count option: a text that is no number, a number with a
// fraction and a whole number outside the range are three different
// refusals, so that 1.5k is not called out of range.
#include "cli/whole_number_option.h"

#include <algorithm>
#include <string>

#include "cli/option_values.h"
#include "text/engineering_number.h"

namespace zd {
namespace {

std::string RangeText(long long lowest, long long highest) {
  return std::to_string(lowest) + " to " + std::to_string(highest);
}

bool IsPlainDigits(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

long long ParseWholeNumberOption(std::string_view option, std::string_view text, long long lowest,
                                 long long highest, WholeNumberSyntax syntax) {
  const std::string head = std::string(option) + " " + Quoted(text);
  if (syntax == WholeNumberSyntax::kPlainDigits && !IsPlainDigits(text)) {
    throw Refusal(head + " must be a whole number of plain digits, " + RangeText(lowest, highest));
  }
  const EngineeringCount count = ParseEngineeringCount(text);
  switch (count.reading) {
    case EngineeringCount::Reading::kInvalid:
      throw Refusal(std::string(option) + ": " + count.problem);
    case EngineeringCount::Reading::kNotWhole:
      throw Refusal(head + " must be a whole number, " + RangeText(lowest, highest));
    case EngineeringCount::Reading::kWhole:
      break;
  }
  if (count.value < lowest || count.value > highest) {
    throw Refusal(head + " is outside the range " + RangeText(lowest, highest) +
                  " (a whole number)");
  }
  return count.value;
}

}  // namespace zd
