// The refusals of option values, in one wording for every command.
#include "cli/option_values.h"

#include <cmath>

#include "text/letter_case.h"
#include "views/si_format.h"

namespace zd {
namespace {

// A person reads a limit to four digits; the bound shown lies inside it.
constexpr int kLimitDigits = 4;

// Hertz and ohms take SI prefixes; decibels stay plain numbers.
BoundPrefix PrefixFor(QuantityUnit unit) {
  return unit == QuantityUnit::kDecibel || unit == QuantityUnit::kPlain ? BoundPrefix::kNone
                                                                        : BoundPrefix::kSi;
}

}  // namespace

namespace option_values_detail {

void AppendName(std::string& list, std::string_view name, std::string_view separator) {
  if (!list.empty()) list += separator;
  list += name;
}

void RefuseName(std::string_view option, std::string_view text, const std::string& names) {
  throw Refusal(std::string(option) + " " + Quoted(text) + " is not one of " + names);
}

bool SameName(std::string_view typed, std::string_view name) {
  return EqualIgnoringCase(typed, name);
}

}  // namespace option_values_detail

std::string_view BandName(BandKind kind) {
  for (const NamedValue<BandKind>& entry : kBandNames) {
    if (entry.value == kind) return entry.name;
  }
  return {};
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

float ParseQuantity(std::string_view option, std::string_view text, QuantityUnit unit) {
  const EngineeringNumber number = ParseEngineeringNumber(text, unit);
  if (!number.valid) throw Refusal(std::string(option) + ": " + number.problem);
  return number.value;
}

float ParsePositiveQuantity(std::string_view option, std::string_view text, QuantityUnit unit,
                            std::string_view subject) {
  const float value = ParseQuantity(option, text, unit);
  if (!(value > 0.0f) || !std::isfinite(value)) {
    const std::string unit_name(UnitName(unit));
    throw Refusal(std::string(option) + " " + Quoted(text) +
                  " is refused: " + std::string(subject) + " must be above 0" +
                  (unit_name.empty() ? "" : " " + unit_name) + " and finite");
  }
  return value;
}

void RefuseRange(std::string_view option, std::string_view text, float value,
                 const std::optional<SingleRange>& range, QuantityUnit unit,
                 std::string_view of_what) {
  const std::string head = std::string(option) + " " + Quoted(text);
  const std::string unit_name(UnitName(unit));
  if (!range) throw Refusal(head + " is refused: no value is accepted " + std::string(of_what));
  if (range->lowest > 0.0f && !(value > 0.0f)) {
    throw Refusal(head + " must be above 0 " + unit_name);
  }
  const BoundPrefix prefix = PrefixFor(unit);
  throw Refusal(head + " is outside the range " +
                SiBound(range->lowest, kLimitDigits, unit_name, BoundSide::kLower, prefix) +
                " to " +
                SiBound(range->highest, kLimitDigits, unit_name, BoundSide::kUpper, prefix) + " " +
                std::string(of_what));
}

std::string_view RippleTextFor(FilterFamily family, const std::optional<std::string>& ripple) {
  if (family == FilterFamily::kButterworth) {
    if (ripple) {
      throw Refusal("--ripple " + Quoted(*ripple) +
                    " is refused: a Butterworth design has no ripple");
    }
    return {};
  }
  if (!ripple) throw Refusal("--ripple is required for a Tchebychev design");
  return *ripple;
}

}  // namespace zd
