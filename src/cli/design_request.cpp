// Accepting the options of a design: names from small tables, the order as a
// whole number, the other values in the engineering syntax, each within the
// limits of the dialogue's entries.
#include "cli/design_request.h"

#include "cli/output_extensions.h"

#include "cli/order_request.h"
#include "cli/part_options.h"
#include "deck/netlist_labels_builder.h"
#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/entry_limits.h"
#include "filter/tchebychev_prototype.h"

namespace zd {
namespace {

std::string OrderText(FilterOrder n) { return "for order " + std::to_string(n); }

void ComputePrototype(const DesignOptions& options, Design& design) {
  const FilterOrder n = design.order;
  const std::string_view ripple_text = RippleTextFor(design.family, options.ripple);
  if (design.family == FilterFamily::kButterworth) {
    ComputeButterworthPrototype(n, design.prototype);
    return;
  }
  const float ripple = ParseQuantity("--ripple", ripple_text, QuantityUnit::kDecibel);
  if (!RippleIsAccepted(n, ripple)) {
    RefuseRange("--ripple", ripple_text, ripple, AcceptedRippleRange(n), QuantityUnit::kDecibel,
                OrderText(n));
  }
  design.parameters.PassbandRipple = ripple;
  ComputeTchebychevPrototype(n, design.prototype, ripple, design.tchebychev);
}

}  // namespace

Design PrepareDesign(const DesignOptions& options, const PartOptions& parts) {
  Design design;
  design.family = ParseName("--family", *options.family, kFamilyNames);
  design.form = ParseName("--form", options.form.value_or(std::string(kDefaultForm)), kFormNames);
  const FilterOrder n = design.order = ChooseOrder(options);

  ComputePrototype(options, design);

  DesignParameters& p = design.parameters;
  const std::string rs_text =
      options.source_resistance.value_or(std::string(kDefaultSourceResistance));
  const float rs = ParseQuantity("--rs", rs_text, QuantityUnit::kOhm);
  if (!SourceResistanceIsAccepted(rs, n, design.prototype)) {
    RefuseRange("--rs", rs_text, rs, AcceptedSourceResistanceRange(n, design.prototype),
                QuantityUnit::kOhm, "for this design");
  }
  p.SourceResistance = rs;

  const std::string& fc_text = *options.cutoff_frequency;
  const float fc = ParseQuantity("--fc", fc_text, QuantityUnit::kHertz);
  if (!CutoffFrequencyIsAccepted(rs, fc, n, design.prototype)) {
    RefuseRange("--fc", fc_text, fc, AcceptedCutoffFrequencyRange(rs, n, design.prototype),
                QuantityUnit::kHertz, "for this design at --rs " + rs_text);
  }
  p.CutoffFrequency = fc;

  DenormalizeLadder(rs, fc, n, design.prototype, design.elements);
  BuildNetlistLabels(n, design.labels);
  design.parts = ParsePartChoice(parts);
  RealiseDesign(design, parts);
  return design;
}

DesignRequest PrepareDesignRequest(const DesignCommandOptions& options) {
  DesignRequest request;
  request.output = options.output.value_or(std::string(kStandardOutputName));
  if (options.format) {
    request.format = ParseName("--format", *options.format, kDesignFormatNames);
  } else {
    // A file's extension names its format; any other file is a deck.
    request.format = !options.output ? DesignFormat::kTable
                                     : FormatOfExtension(*options.output, kDesignExtensions)
                                           .value_or(DesignFormat::kDeck);
  }
  request.design = PrepareDesign(options.design, options.parts);
  return request;
}

}  // namespace zd
