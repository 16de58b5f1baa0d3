// Accepting the options of an order requirement and refusing what no design
// of the program can meet.
#include "cli/order_request.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/design_request.h"
#include "cli/refusal.h"
#include "text/engineering_number.h"

namespace zd {
namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

double ParsePositive(const std::string& option, const std::string& text, QuantityUnit unit) {
  const EngineeringNumber number = ParseEngineeringNumber(text, unit);
  if (!number.valid) throw Refusal(option + ": " + number.problem);
  if (!(number.value > 0.0f) || !std::isfinite(number.value)) {
    throw Refusal(option + " " + Quoted(text) + " is refused: it must be above 0 " +
                  std::string(UnitName(unit)) + " and finite");
  }
  return number.value;
}

std::string DecibelText(double db) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", db);
  return text;
}

}  // namespace

OrderFinding FindOrder(const OrderOptionTexts& texts) {
  OrderFinding finding;
  OrderRequirement& r = finding.requirement;
  r.family = ParseFamilyOption(texts.family);
  if (r.family == FilterFamily::kButterworth) {
    if (texts.ripple) {
      throw Refusal("--ripple " + Quoted(*texts.ripple) +
                    " is refused: a Butterworth design has no ripple");
    }
  } else {
    if (!texts.ripple) throw Refusal("--ripple is required for a Tchebychev design");
    r.ripple_db = ParsePositive("--ripple", *texts.ripple, QuantityUnit::kDecibel);
  }
  r.cutoff_hz = ParsePositive("--fc", texts.cutoff_frequency, QuantityUnit::kHertz);
  r.stopband_hz = ParsePositive("--fs", texts.stopband_frequency, QuantityUnit::kHertz);
  r.attenuation_db = ParsePositive("--as", texts.stopband_attenuation, QuantityUnit::kDecibel);

  finding.estimate = EstimateOrder(r);
  switch (finding.estimate.refusal) {
    case OrderRefusal::kNone:
      return finding;
    case OrderRefusal::kStopbandNotAboveCutoff:
      throw Refusal("--fs " + Quoted(texts.stopband_frequency) +
                    " is refused: it must be above --fc " + Quoted(texts.cutoff_frequency));
    case OrderRefusal::kOrderAboveMaximum:
      throw Refusal("--as " + Quoted(texts.stopband_attenuation) + " at --fs " +
                    Quoted(texts.stopband_frequency) + " needs order " +
                    std::to_string(finding.estimate.order) + ", above the highest order " +
                    std::to_string(kMaximumOrder) + ", which reaches " +
                    DecibelText(finding.estimate.attenuation_db) + " dB there");
    case OrderRefusal::kAttenuationNotPositive:
    case OrderRefusal::kRippleNotPositive:
      break;  // refused above, as the values were read
  }
  throw Refusal("--as " + Quoted(texts.stopband_attenuation) + " is refused");
}

std::string ResolveOrderText(const OrderChoiceTexts& choice, const std::string& family,
                             const std::optional<std::string>& ripple,
                             const std::string& cutoff_frequency) {
  const bool by_stopband = choice.stopband_frequency || choice.stopband_attenuation;
  if (choice.order && by_stopband) {
    throw Refusal("--order is refused together with --fs and --as");
  }
  if (choice.order) return *choice.order;
  if (!by_stopband) throw Refusal("--order is required, or --fs and --as");
  if (!choice.stopband_frequency) throw Refusal("--fs is required with --as");
  if (!choice.stopband_attenuation) throw Refusal("--as is required with --fs");
  const OrderFinding finding = FindOrder({.family = family,
                                          .ripple = ripple,
                                          .cutoff_frequency = cutoff_frequency,
                                          .stopband_frequency = *choice.stopband_frequency,
                                          .stopband_attenuation = *choice.stopband_attenuation});
  return std::to_string(finding.estimate.order);
}

}  // namespace zd
