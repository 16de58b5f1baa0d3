// Accepting the options of a yield: the design through the design command's
// own checks, the ladder as bought, the mask from the design's own figures
// unless given, the tolerances, the draws and the sweep.
#include "cli/yield_request.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "cli/band_options.h"
#include "cli/design_request.h"
#include "cli/design_title.h"
#include "cli/option_values.h"
#include "cli/output_extensions.h"
#include "cli/part_options.h"
#include "cli/refusal.h"
#include "cli/whole_number_option.h"
#include "deck/realised_deck_writer.h"
#include "filter/frequency_grid.h"
#include "filter/ladder_analysis.h"
#include "filter/standard_value_fit.h"
#include "filter/realised_model_ladder.h"
#include "views/design.h"
#include "views/si_format.h"

namespace zd {
namespace {

constexpr int kDefaultYieldPoints = 201;
constexpr int kMaximumYieldPoints = 100000;
// The sweep by default: as `response` draws it.
constexpr double kLowPassFromFraction = 0.01;
constexpr double kLowPassToMultiple = 10.0;
constexpr double kHighPassFromFraction = 0.1;
constexpr double kHighPassToMultiple = 100.0;
constexpr double kTwoEdgeSpan = 10.0;

inline constexpr auto kYieldFormatNames = std::to_array<NamedValue<YieldFormat>>({
    {"text", YieldFormat::kText},
    {"csv", YieldFormat::kCsv},
    {"json", YieldFormat::kJson},
});

inline constexpr auto kDistributionNames = std::to_array<NamedValue<ToleranceDistribution>>({
    {"gauss", ToleranceDistribution::kGaussian},
    {"uniform", ToleranceDistribution::kUniform},
});

double ParseTolerance(std::string_view option, const std::string& text) {
  const double percent = ParseQuantity(option, text, QuantityUnit::kPlain);
  if (!(percent > 0.0) || !IsUsableTolerancePercent(percent)) {
    throw Refusal(std::string(option) + " " + Quoted(text) +
                  " must be above 0 and below 100 (percent)");
  }
  return percent;
}

double ParseFrequency(std::string_view option, const std::string& text) {
  const float value = ParseQuantity(option, text, QuantityUnit::kHertz);
  if (!std::isfinite(value) || !(value > 0.0f)) {
    throw Refusal(std::string(option) + " " + Quoted(text) + " must be a frequency above 0 Hz");
  }
  return value;
}

double ParseLimit(std::string_view option, const std::string& text) {
  const float value = ParseQuantity(option, text, QuantityUnit::kDecibel);
  if (!std::isfinite(value) || !(value > 0.0f)) {
    throw Refusal(std::string(option) + " " + Quoted(text) + " must be above 0 dB");
  }
  return value;
}

// The ladder of the chosen form as computed, before any part is bought.
Ladder ComputedLadder(const Design& design) {
  if (!IsLowPass(design)) return ModelForm(design.band_ladders, design.form);
  return LowPassLadderFromTable(design.elements, design.order, design.form);
}

// The ladder of the chosen form as bought, standard values and Q in it.
Ladder BoughtLadder(const Design& design) {
  if (!IsLowPass(design)) return ModelForm(design.built_band_ladders, design.form);
  return RealiseModelLadder(ComputedLadder(design), design.parts,
                            design.parameters.CutoffFrequency);
}

// The nominal margin of a ladder against the mask over the sweep.
double NominalMargin(const Ladder& ladder, const FilterBand& band, const YieldMask& mask,
                     const std::vector<double>& grid_hz) {
  const MaskSweep sweep = BuildMaskSweep(band, mask, grid_hz);
  std::vector<double> gains, return_losses;
  for (const MaskFrequency& f : sweep.frequencies) {
    const ResponsePoint point = AnalyzeLadderAt(ladder, f.hz, GroupDelay::kSkipped);
    gains.push_back(point.gain_db);
    return_losses.push_back(point.return_loss_db);
  }
  return EvaluateMask(mask, sweep.frequencies, gains, return_losses).margin_db;
}

std::vector<double> PartValues(const Ladder& ladder) {
  std::vector<double> values;
  for (const PartIndex& p : LadderParts(ladder)) {
    values.push_back(ladder.arms[p.arm].elements[p.element].value);
  }
  return values;
}

// Replaces the nearest standard values of the request's ladder by the best
// combination of the neighbouring ones, and says how the two compare.
void FitParts(const Design& design, int threads, YieldRequest& request) {
  const PartChoice& choice = design.parts;
  if (!choice.capacitor_series && !choice.inductor_series) {
    throw Refusal("--fit needs --eseries, --eseries-c or --eseries-l: the series to fit from");
  }
  const std::optional<StandardValueFit> fit =
      FitStandardValues(ComputedLadder(design), choice, ReferenceFrequencyHz(design.band),
                        request.band, request.mask, request.grid_hz, threads);
  if (!fit) {
    throw Refusal(fmt::format("--fit tries at most {} parts with a choice of two values",
                              kMaximumFitChoices));
  }
  FitReadout readout;
  readout.nearest_margin_db =
      NominalMargin(request.ladder, request.band, request.mask, request.grid_hz);
  readout.fitted_margin_db = fit->score_db;
  const std::vector<double> nearest = PartValues(request.ladder);
  const std::vector<double> fitted = PartValues(fit->ladder);
  const std::vector<PartIndex> parts = LadderParts(fit->ladder);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const LadderElement& part = fit->ladder.arms[parts[i].arm].elements[parts[i].element];
    readout.parts.push_back(
        {part.name, part.kind == ElementKind::kCapacitor ? "F" : "H", nearest[i], fitted[i]});
  }
  request.ladder = fit->ladder;
  request.fit = std::move(readout);
}

std::string Title(const Design& design) {
  std::string title = FamilyBandOrderText(design) + BandFrequenciesText(design.band);
  if (design.parts.capacitor_series || design.parts.inductor_series) {
    title += ", " + StandardSeriesText(design.parts);
  }
  return title;
}

struct Span {
  double from_hz = 0.0;
  double to_hz = 0.0;
};

Span DefaultSpan(const FilterBand& band) {
  switch (band.kind) {
    case BandKind::kLowPass:
      return {band.cutoff_hz * kLowPassFromFraction, band.cutoff_hz * kLowPassToMultiple};
    case BandKind::kHighPass:
      return {band.cutoff_hz * kHighPassFromFraction, band.cutoff_hz * kHighPassToMultiple};
    default:
      return {band.lower_hz / kTwoEdgeSpan, band.upper_hz * kTwoEdgeSpan};
  }
}

const char* MaskFaultText(MaskFault fault) {
  switch (fault) {
    case MaskFault::kLimitNotPositive:
      return "the mask's limits must be above 0 dB";
    case MaskFault::kStopbandEdgeNotPositive:
      return "--fs must be above 0 Hz";
    case MaskFault::kStopbandEdgeInPassband:
      return "--fs lies in the passband: the stopband must begin beyond the band's edge";
  }
  return "the mask cannot be used";
}

YieldFormat ParseFormat(const std::optional<std::string>& text, const std::string& output) {
  if (text) return ParseName("--format", *text, kYieldFormatNames);
  if (output != kStandardOutputName) {
    const std::string_view name(output);
    if (name.ends_with(".csv")) return YieldFormat::kCsv;
    if (name.ends_with(".json")) return YieldFormat::kJson;
  }
  return YieldFormat::kText;
}

}  // namespace

YieldRequest PrepareYield(const YieldOptions& o) {
  const DesignOptions& d = o.design;
  if (!d.family) throw Refusal("--family is required");
  if (d.stopband_frequencies.empty()) throw Refusal("--fs is required: the mask's stopband edge");
  if (!d.stopband_attenuation) throw Refusal("--as is required: the mask's stopband loss");
  const BandKind kind = ParseBandKind(d);
  if (kind == BandKind::kLowPass && !d.cutoff_frequency) throw Refusal("--fc is required");

  YieldRequest request;
  request.output = o.output.value_or(std::string(kStandardOutputName));
  request.format = ParseFormat(o.format, request.output);
  request.svg = o.svg;

  // With --order given, --fs and --as are the mask's alone, not what the
  // order is found from.
  DesignOptions design_options = d;
  if (d.order) {
    design_options.stopband_attenuation.reset();
    design_options.stopband_frequencies.clear();
  }
  const Design design = PrepareDesign(design_options, o.parts);
  request.title = Title(design);
  request.band = design.band;
  request.ladder = BoughtLadder(design);

  YieldMask& mask = request.mask;
  mask.stopband_hz = ParseFrequency("--fs", d.stopband_frequencies.front());
  mask.stopband_loss_db = ParseLimit("--as", *d.stopband_attenuation);
  if (o.passband_loss) {
    mask.passband_loss_db = ParseLimit("--ap", *o.passband_loss);
  } else {
    // The ripple as its decimal was typed, not the stored single widened.
    const double edge = design.family == FilterFamily::kTchebychev
                            ? std::stod(fmt::format("{}", design.parameters.PassbandRipple))
                            : kButterworthEdgeLossDb;
    mask.passband_loss_db = edge + kPassbandLossAllowanceDb;
  }
  if (o.return_loss) mask.return_loss_db = ParseLimit("--min-rl", *o.return_loss);
  if (const std::optional<MaskFault> fault = FindMaskFault(request.band, mask)) {
    throw Refusal(MaskFaultText(*fault));
  }

  const double all =
      o.tolerance ? ParseTolerance("--tol", *o.tolerance) : kDefaultPartTolerancePercent;
  request.tolerance.capacitor_percent =
      o.capacitor_tolerance ? ParseTolerance("--tol-c", *o.capacitor_tolerance) : all;
  request.tolerance.inductor_percent =
      o.inductor_tolerance ? ParseTolerance("--tol-l", *o.inductor_tolerance) : all;

  YieldSettings& settings = request.settings;
  if (o.distribution) {
    settings.distribution = ParseName("--dist", *o.distribution, kDistributionNames);
  }
  if (o.trials) {
    settings.trials = static_cast<int>(ParseWholeNumberOption(
        "--trials", *o.trials, kMinimumTrials, kMaximumTrials, WholeNumberSyntax::kEngineering));
  }
  if (o.seed) {
    settings.seed = static_cast<std::uint64_t>(
        ParseWholeNumberOption("--seed", *o.seed, 0, std::numeric_limits<long long>::max(),
                               WholeNumberSyntax::kPlainDigits));
  }
  if (o.threads) {
    settings.threads = static_cast<int>(ParseWholeNumberOption(
        "--threads", *o.threads, 0, kMaximumThreads, WholeNumberSyntax::kPlainDigits));
  }

  const Span span = DefaultSpan(request.band);
  const double from = o.from ? ParseFrequency("--from", *o.from) : span.from_hz;
  const double to = o.to ? ParseFrequency("--to", *o.to) : span.to_hz;
  const int points =
      o.points
          ? static_cast<int>(ParseWholeNumberOption("--points", *o.points, 2, kMaximumYieldPoints,
                                                    WholeNumberSyntax::kEngineering))
          : kDefaultYieldPoints;
  if (!(to > from)) {
    throw Refusal("--to " + Quoted(o.to.value_or(SiQuantity(to, 5, "Hz"))) +
                  " must be above --from " + SiQuantity(from, 5, "Hz"));
  }
  request.grid_hz = FrequencyGrid(from, to, points, FrequencyScale::kLogarithmic);
  if (o.fit) FitParts(design, settings.threads, request);
  return request;
}

}  // namespace zd
