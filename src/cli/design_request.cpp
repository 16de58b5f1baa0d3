// Accepting the options of a design: names from small tables, the order as a
// whole number, the other values in the engineering syntax, each within the
// limits of the dialogue's entries.
#include "cli/design_request.h"

#include <cmath>

#include "cli/band_options.h"
#include "cli/output_extensions.h"
#include "cli/order_request.h"
#include "cli/part_options.h"
#include "deck/netlist_labels_builder.h"
#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/band_analysis_settings.h"
#include "filter/entry_limits.h"
#include "filter/ladder_design.h"
#include "filter/prototype_values.h"
#include "filter/realised_model_ladder.h"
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

constexpr LadderForm kBothForms[] = {LadderForm::kShuntCapacitorInput,
                                     LadderForm::kSeriesInductorInput};

// A value a deck can print: a single above 0 and finite.
bool IsDeckValue(double value) {
  const float single = static_cast<float>(value);
  return single > 0.0f && std::isfinite(single);
}

// The first element of the ladder whose value is not a deck value.
const LadderElement* FirstUnprintable(const Ladder& ladder) {
  for (const LadderArm& arm : ladder.arms) {
    for (const LadderElement& e : arm.elements) {
      if (!IsDeckValue(e.value)) return &e;
    }
  }
  return nullptr;
}

bool CardsArePrintable(float rs, const FilterBand& band) {
  const AnalysisSettings c = DeriveBandAnalysisSettings(rs, band).cards;
  for (float v :
       {c.source_current, c.period, c.edge, c.pulse_width, c.tran_stop, c.ac_start, c.ac_stop}) {
    if (!(v > 0.0f) || !std::isfinite(v)) return false;
  }
  return true;
}

// The option whose frequency the refusal of a band's values names.
std::string BandFrequencyOption(const DesignOptions& options, BandKind kind) {
  if (!IsTwoEdgeBand(kind)) return "--fc " + Quoted(*options.cutoff_frequency);
  return options.lower_edge ? "--f1 " + Quoted(*options.lower_edge)
                            : "--f0 " + Quoted(*options.centre);
}

// Realises both forms of a band design under its part choice, refusing a Q
// whose loss resistance would leave the single range.
void RealiseBandDesign(Design& design, const PartOptions& options) {
  const PartChoice& choice = design.parts;
  for (LadderForm form : kBothForms) {
    const int i = form == LadderForm::kShuntCapacitorInput ? 0 : 1;
    design.built_band_ladders[i] =
        RealiseModelLadder(design.band_ladders[i], choice, ReferenceFrequencyHz(design.band));
    for (const LadderArm& arm : design.built_band_ladders[i].arms) {
      for (const LadderElement& e : arm.elements) {
        const bool inductor = e.kind == ElementKind::kInductor;
        const std::optional<float>& q = inductor ? choice.inductor_q : choice.capacitor_q;
        if (!q || IsDeckValue(e.loss_ohms)) continue;
        throw Refusal(std::string(inductor ? "--ql " : "--qc ") +
                      Quoted(*(inductor ? options.inductor_q : options.capacitor_q)) +
                      " is refused: the loss resistance of " + e.name + " would be " +
                      (e.loss_ohms > 1.0 ? "infinite" : "zero") + " for this design");
      }
    }
  }
}

// A high-pass, band-pass or band-stop design: the ripple within the
// prototype's working range, the source resistance and the band's
// frequencies above 0 and finite, and every value of both forms (and of
// the deck's cards) one a deck can print.
Design PrepareBandDesign(const DesignOptions& options, const PartOptions& parts, Design design) {
  const FilterOrder n = design.order;
  const BandKind kind = ParseBandKind(options);
  const std::string_view ripple_text = RippleTextFor(design.family, options.ripple);
  double ripple = 0.0;
  if (design.family == FilterFamily::kTchebychev) {
    const float typed = ParseQuantity("--ripple", ripple_text, QuantityUnit::kDecibel);
    if (!RippleIsAccepted(n, typed)) {
      RefuseRange("--ripple", ripple_text, typed, AcceptedRippleRange(n), QuantityUnit::kDecibel,
                  OrderText(n));
    }
    design.parameters.PassbandRipple = typed;
    ripple = typed;
  }
  const std::string rs_text =
      options.source_resistance.value_or(std::string(kDefaultSourceResistance));
  const float rs = ParsePositiveQuantity("--rs", rs_text, QuantityUnit::kOhm);
  design.parameters.SourceResistance = rs;
  design.band = ParseBand(options);
  if (kind == BandKind::kHighPass) design.parameters.CutoffFrequency = design.band.cutoff_hz;
  design.band_prototype = PrototypeValues(design.family, n, ripple);
  for (LadderForm form : kBothForms) {
    const int i = form == LadderForm::kShuntCapacitorInput ? 0 : 1;
    design.band_ladders[i] = DesignLadder({design.family, n, ripple, form, rs, design.band});
    const LadderElement* bad = FirstUnprintable(design.band_ladders[i]);
    if (bad || !CardsArePrintable(rs, design.band)) {
      throw Refusal(BandFrequencyOption(options, kind) + " with --rs " + Quoted(rs_text) +
                    " is refused: " + (bad ? bad->name : std::string("a card of the deck")) +
                    " would leave the single-precision range");
    }
  }
  design.parts = ParsePartChoice(parts);
  RealiseBandDesign(design, parts);
  return design;
}

}  // namespace

Design PrepareDesign(const DesignOptions& options, const PartOptions& parts) {
  Design design;
  design.family = ParseName("--family", *options.family, kFamilyNames);
  design.form = ParseName("--form", options.form.value_or(std::string(kDefaultForm)), kFormNames);
  const BandKind kind = ParseBandKind(options);
  if (!IsTwoEdgeBand(kind)) CheckOneEdgeOptions(options, kind);
  const FilterOrder n = design.order = ChooseOrder(options);
  if (kind != BandKind::kLowPass) return PrepareBandDesign(options, parts, std::move(design));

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
  design.band = LowPassBand(fc);

  DenormalizeLadder(rs, fc, n, design.prototype, design.elements);
  BuildNetlistLabels(n, design.labels);
  design.parts = ParsePartChoice(parts);
  RealiseDesign(design, parts);
  return design;
}

DesignRequest PrepareDesignRequest(const DesignCommandOptions& options, bool ascii_only) {
  DesignRequest request;
  request.output = options.output.value_or(std::string(kStandardOutputName));
  request.svg_schematic = options.schematic;
  request.charset =
      options.ascii || ascii_only ? SchematicCharset::kAscii : SchematicCharset::kUnicode;
  if (options.format) {
    request.format = ParseName("--format", *options.format, kDesignFormatNames);
  } else {
    // A file's extension names its format; any other file is a deck.
    request.format =
        !options.output
            ? DesignFormat::kTable
            : FormatOfExtension(*options.output, kDesignExtensions).value_or(DesignFormat::kDeck);
  }
  request.design = PrepareDesign(options.design, options.parts);
  return request;
}

}  // namespace zd
