// Accepting the options of an order requirement and refusing what no design
// of the program can meet.
#include "cli/order_request.h"

#include <fmt/format.h>

#include "cli/option_values.h"
#include "cli/whole_number_option.h"

namespace zd {
namespace {

// The attenuation the highest order reaches, as the refusal quotes it.
std::string DecibelText(double db) { return fmt::format("{:.4f}", db); }

// The order stays plain digits: it counts elements, where a prefix or an
// exponent could only be a slip.
FilterOrder ParseOrder(std::string_view text) {
  return static_cast<FilterOrder>(ParseWholeNumberOption(
      "--order", text, kMinimumOrder, kMaximumOrder, WholeNumberSyntax::kPlainDigits));
}

}  // namespace

OrderFinding FindOrder(const DesignOptions& options) {
  OrderFinding finding;
  OrderRequirement& r = finding.requirement;
  r.family = ParseName("--family", *options.family, kFamilyNames);
  const std::string_view ripple = RippleTextFor(r.family, options.ripple);
  if (r.family == FilterFamily::kTchebychev) {
    r.ripple_db = ParsePositiveQuantity("--ripple", ripple, QuantityUnit::kDecibel);
  }
  const std::string& fc = *options.cutoff_frequency;
  const std::string& fs = *options.stopband_frequency;
  const std::string& as = *options.stopband_attenuation;
  r.cutoff_hz = ParsePositiveQuantity("--fc", fc, QuantityUnit::kHertz);
  r.stopband_hz = ParsePositiveQuantity("--fs", fs, QuantityUnit::kHertz);
  r.attenuation_db = ParsePositiveQuantity("--as", as, QuantityUnit::kDecibel);

  finding.estimate = EstimateOrder(r);
  switch (finding.estimate.refusal) {
    case OrderRefusal::kNone:
      finding.order = static_cast<FilterOrder>(finding.estimate.order);
      return finding;
    case OrderRefusal::kStopbandNotAboveCutoff:
      throw Refusal("--fs " + Quoted(fs) + " is refused: it must be above --fc " + Quoted(fc));
    case OrderRefusal::kOrderAboveMaximum:
      throw Refusal("--as " + Quoted(as) + " at --fs " + Quoted(fs) + " needs order " +
                    std::to_string(finding.estimate.order) + ", above the highest order " +
                    std::to_string(kMaximumOrder) + ", which reaches " +
                    DecibelText(finding.estimate.attenuation_db) + " dB there");
    case OrderRefusal::kAttenuationNotPositive:
    case OrderRefusal::kRippleNotPositive:
      break;  // refused above, as the values were read
  }
  throw Refusal("--as " + Quoted(as) + " is refused");
}

FilterOrder ChooseOrder(const DesignOptions& options) {
  const bool by_stopband = options.stopband_frequency || options.stopband_attenuation;
  if (options.order && by_stopband) {
    throw Refusal("--order is refused together with --fs and --as");
  }
  if (options.order) return ParseOrder(*options.order);
  if (!by_stopband) throw Refusal("--order is required, or --fs and --as");
  if (!options.stopband_frequency) throw Refusal("--fs is required with --as");
  if (!options.stopband_attenuation) throw Refusal("--as is required with --fs");
  return FindOrder(options).order;
}

}  // namespace zd
