// Accepting the options of a design: names from small tables, the order as a
// whole number, the other values in the engineering syntax, each within the
// limits of the dialogue's entries.
#include "cli/design_request.h"

#include <array>
#include <string_view>

#include "cli/refusal.h"
#include "cli/whole_number_option.h"
#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/entry_limits.h"
#include "filter/tchebychev_prototype.h"
#include "text/engineering_number.h"
#include "text/shortest_single.h"
#include "text/letter_case.h"

namespace zd {
namespace {

template <typename Value>
struct Spelling {
  std::string_view text;
  Value value;
};

constexpr auto kFamilies = std::to_array<Spelling<FilterFamily>>({
    {"b", FilterFamily::kButterworth},
    {"butterworth", FilterFamily::kButterworth},
    {"t", FilterFamily::kTchebychev},
    {"tchebychev", FilterFamily::kTchebychev},
});

constexpr auto kForms = std::to_array<Spelling<LadderForm>>({
    {"shunt", LadderForm::kShuntCapacitorInput},
    {"series", LadderForm::kSeriesInductorInput},
    {"c", LadderForm::kShuntCapacitorInput},
    {"l", LadderForm::kSeriesInductorInput},
});

constexpr auto kFormats = std::to_array<Spelling<DesignFormat>>({
    {"table", DesignFormat::kTable},
    {"deck", DesignFormat::kDeck},
    {"json", DesignFormat::kJson},
    {"csv", DesignFormat::kCsv},
});

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Names are taken in any case.
template <typename Value, std::size_t N>
Value ParseName(std::string_view option, std::string_view text,
                const std::array<Spelling<Value>, N>& spellings) {
  std::string choices;
  for (const Spelling<Value>& s : spellings) {
    if (EqualIgnoringCase(text, s.text)) return s.value;
    choices += (choices.empty() ? "" : ", ") + std::string(s.text);
  }
  throw Refusal(std::string(option) + " " + Quoted(text) + " is not one of " + choices);
}

[[noreturn]] void RefuseRange(std::string_view option, std::string_view text,
                              const std::optional<SingleRange>& range, QuantityUnit unit,
                              std::string_view of_what) {
  std::string line = std::string(option) + " " + Quoted(text);
  if (range) {
    line += " is outside the range " + ShortestSingleText(range->lowest) + " to " +
            ShortestSingleText(range->highest) + " " + std::string(UnitName(unit));
  } else {
    line += " is refused: no value is accepted";
  }
  throw Refusal(line + " " + std::string(of_what));
}

// The order stays plain digits: it counts elements from 1 to 13, where a
// prefix or an exponent could only be a slip.
FilterOrder ParseOrder(std::string_view text) {
  return static_cast<FilterOrder>(ParseWholeNumberOption(
      "--order", text, kMinimumOrder, kMaximumOrder, WholeNumberSyntax::kPlainDigits));
}

float ParseValue(std::string_view option, std::string_view text, QuantityUnit unit) {
  const EngineeringNumber number = ParseEngineeringNumber(text, unit);
  if (!number.valid) throw Refusal(std::string(option) + ": " + number.problem);
  return number.value;
}

std::string OrderText(FilterOrder n) { return "for order " + std::to_string(n); }

void PrepareRipple(const DesignOptionTexts& texts, FilterFamily family, FilterOrder n,
                   ProgramState& state) {
  if (family == FilterFamily::kButterworth) {
    if (texts.ripple) {
      throw Refusal("--ripple " + Quoted(*texts.ripple) +
                    " is refused: a Butterworth design has no ripple");
    }
    ComputeButterworthPrototype(n, state.prototype);
    return;
  }
  if (!texts.ripple) throw Refusal("--ripple is required for a Tchebychev design");
  const float ripple = ParseValue("--ripple", *texts.ripple, QuantityUnit::kDecibel);
  if (!RippleIsAccepted(n, ripple)) {
    RefuseRange("--ripple", *texts.ripple, AcceptedRippleRange(n), QuantityUnit::kDecibel,
                OrderText(n));
  }
  state.design.PassbandRipple = ripple;
  ComputeTchebychevPrototype(n, state.prototype, ripple, state.tchebychev);
}

}  // namespace

FilterFamily ParseFamilyOption(std::string_view text) {
  return ParseName("--family", text, kFamilies);
}

DesignRequest PrepareDesign(const DesignOptionTexts& texts, ProgramState& state) {
  DesignRequest request;
  request.family = ParseFamilyOption(texts.family);
  request.form = ParseName("--form", texts.form, kForms);
  request.output = texts.output.value_or(std::string(kStandardOutputName));
  if (texts.format) {
    request.format = ParseName("--format", *texts.format, kFormats);
  } else {
    request.format = texts.output ? DesignFormat::kDeck : DesignFormat::kTable;
  }
  const FilterOrder n = request.order = ParseOrder(texts.order);

  PrepareRipple(texts, request.family, n, state);

  DesignParameters& design = state.design;
  const float rs = ParseValue("--rs", texts.source_resistance, QuantityUnit::kOhm);
  if (!SourceResistanceIsAccepted(rs, n, state.prototype)) {
    RefuseRange("--rs", texts.source_resistance,
                AcceptedSourceResistanceRange(n, state.prototype), QuantityUnit::kOhm,
                "for this design");
  }
  design.SourceResistance = rs;

  const float fc = ParseValue("--fc", texts.cutoff_frequency, QuantityUnit::kHertz);
  if (!CutoffFrequencyIsAccepted(rs, fc, n, state.prototype)) {
    RefuseRange("--fc", texts.cutoff_frequency,
                AcceptedCutoffFrequencyRange(rs, n, state.prototype), QuantityUnit::kHertz,
                "for this design at --rs " + texts.source_resistance);
  }
  design.CutoffFrequency = fc;

  DenormalizeLadder(rs, fc, n, state.prototype, state.elements);
  return request;
}

}  // namespace zd
