// Accepting the options of an order requirement and refusing what no design
// of the program can meet.
#include "cli/order_request.h"

#include <fmt/format.h>

#include <cmath>

#include "cli/band_options.h"
#include "cli/option_values.h"
#include "cli/whole_number_option.h"
#include "filter/band_order.h"
#include "filter/built_order.h"
#include "views/si_format.h"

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

[[noreturn]] void RefuseAboveMaximum(const std::string& as, const std::string& fs,
                                     std::int64_t order, double reached_db) {
  throw Refusal("--as " + Quoted(as) + " at --fs " + Quoted(fs) + " needs order " +
                std::to_string(order) + ", above the highest order " +
                std::to_string(kMaximumOrder) + ", which reaches " + DecibelText(reached_db) +
                " dB there");
}

// Where a stopband frequency of the band must lie.
std::string StopbandPlace(const FilterBand& band) {
  constexpr int kDigits = 5;
  const auto hz = [](double f) { return SiQuantity(f, kDigits, "Hz"); };
  switch (band.kind) {
    case BandKind::kHighPass:
      return "below --fc";
    case BandKind::kBandPass:
      return "below " + hz(band.lower_hz) + " or above " + hz(band.upper_hz);
    case BandKind::kBandStop:
      return "between " + hz(band.lower_hz) + " and " + hz(band.upper_hz);
    case BandKind::kLowPass:
      break;
  }
  return "above --fc";
}

// The order of a high-pass, band-pass or band-stop requirement.
OrderFinding FindBandOrder(OrderFinding finding, const DesignOptions& options,
                           const std::string& as) {
  const OrderRequirement& r = finding.requirement;
  const BandOrderEstimate band = EstimateBandOrder(
      {r.family, r.ripple_db, finding.band, finding.stopband_hz, r.attenuation_db});
  const std::string& fs = options.stopband_frequencies[band.stopband_index];
  switch (band.estimate.refusal) {
    case OrderRefusal::kNone:
      break;
    case OrderRefusal::kStopbandNotAboveCutoff:
      throw Refusal("--fs " + Quoted(fs) + " is refused: for " +
                    BandDesignWords(finding.band.kind) + " it must lie " +
                    StopbandPlace(finding.band));
    case OrderRefusal::kOrderAboveMaximum: {
      // The frequency nearest the passband is the one that asks for the order.
      std::size_t worst = 0;
      for (std::size_t i = 1; i < band.attenuations_db.size(); ++i) {
        if (band.attenuations_db[i] < band.attenuations_db[worst]) worst = i;
      }
      RefuseAboveMaximum(as, options.stopband_frequencies[worst], band.estimate.order,
                         band.attenuations_db[worst]);
    }
    case OrderRefusal::kAttenuationNotPositive:
    case OrderRefusal::kRippleNotPositive:
      throw Refusal("--as " + Quoted(as) + " is refused");
  }
  finding.order = static_cast<FilterOrder>(band.estimate.order);
  finding.attenuations_db = band.attenuations_db;
  finding.estimate = band.estimate;
  // The least of them decides the margin.
  double least = band.attenuations_db.front();
  for (double a : band.attenuations_db) least = std::min(least, a);
  finding.estimate.attenuation_db = least;
  finding.estimate.margin_db = least - r.attenuation_db;
  return finding;
}

}  // namespace

OrderFinding FindOrder(const DesignOptions& options) {
  OrderFinding finding;
  OrderRequirement& r = finding.requirement;
  r.family = ParseName("--family", *options.family, kFamilyNames);
  const BandKind kind = ParseBandKind(options);
  const std::string_view ripple = RippleTextFor(r.family, options.ripple);
  if (r.family == FilterFamily::kTchebychev) {
    r.ripple_db = ParsePositiveQuantity("--ripple", ripple, QuantityUnit::kDecibel);
  }
  finding.band = ParseBand(options);
  finding.stopband_hz = ParseStopbandFrequencies(options, kind);
  const std::string& as = *options.stopband_attenuation;
  r.attenuation_db = ParsePositiveQuantity("--as", as, QuantityUnit::kDecibel);
  if (kind != BandKind::kLowPass) return FindBandOrder(finding, options, as);

  const std::string& fc = *options.cutoff_frequency;
  const std::string& fs = options.stopband_frequencies.front();
  r.cutoff_hz = finding.band.cutoff_hz;
  r.stopband_hz = finding.stopband_hz.front();

  // The ladder `design` would build: its source resistance and form where
  // they are given and readable (a design refuses them itself otherwise).
  BuiltLadderTerms terms;
  const EngineeringNumber rs = ParseEngineeringNumber(
      options.source_resistance.value_or(std::string(kDefaultSourceResistance)),
      QuantityUnit::kOhm);
  if (rs.valid && rs.value > 0.0f && std::isfinite(rs.value)) terms.source_resistance = rs.value;
  if (options.form) {
    terms.form = ParseName("--form", *options.form, kFormNames);
  }
  finding.estimate = EstimateBuiltOrder(r, terms);
  switch (finding.estimate.refusal) {
    case OrderRefusal::kNone:
      finding.order = static_cast<FilterOrder>(finding.estimate.order);
      finding.attenuations_db = {finding.estimate.attenuation_db};
      return finding;
    case OrderRefusal::kStopbandNotAboveCutoff:
      throw Refusal("--fs " + Quoted(fs) + " is refused: it must be above --fc " + Quoted(fc));
    case OrderRefusal::kOrderAboveMaximum:
      RefuseAboveMaximum(as, fs, finding.estimate.order, finding.estimate.attenuation_db);
    case OrderRefusal::kAttenuationNotPositive:
    case OrderRefusal::kRippleNotPositive:
      break;  // refused above, as the values were read
  }
  throw Refusal("--as " + Quoted(as) + " is refused");
}

FilterOrder ChooseOrder(const DesignOptions& options) {
  const bool by_stopband = !options.stopband_frequencies.empty() || options.stopband_attenuation;
  if (options.order && by_stopband) {
    throw Refusal("--order is refused together with --fs and --as");
  }
  if (options.order) return ParseOrder(*options.order);
  if (!by_stopband) throw Refusal("--order is required, or --fs and --as");
  if (options.stopband_frequencies.empty()) throw Refusal("--fs is required with --as");
  if (!options.stopband_attenuation) throw Refusal("--as is required with --fs");
  return FindOrder(options).order;
}

}  // namespace zd
