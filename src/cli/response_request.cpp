// Accepting the options of a response: a design through the design
// command's own checks, or a deck read as text; then the frequency range,
// the points, the floor and the format.
#include "cli/response_request.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "cli/band_options.h"
#include "cli/design_request.h"
#include "cli/design_title.h"
#include "cli/output_extensions.h"
#include "cli/whole_number_option.h"
#include "deck/deck_reader.h"
#include "deck/realised_deck_writer.h"
#include "filter/ladder_network.h"
#include "filter/response_analysis.h"
#include "filter/response_readout.h"
#include "filter/ladder_value_spread.h"
#include "platform/runtime_error.h"
#include "views/band_design_views.h"
#include "views/si_format.h"

namespace zd {
namespace {

// The default range: two decades below the cutoff to one above it.
constexpr double kDefaultFromFraction = 0.01;
constexpr double kDefaultToMultiple = 10.0;
// A high-pass mirrors it: a decade below fc to two above; a two-edge band
// runs from a tenth of f1 to ten times f2.
constexpr double kHighPassFromFraction = 0.1;
constexpr double kHighPassToMultiple = 100.0;
constexpr double kTwoEdgeSpan = 10.0;
// Where the half-power frequency of a deck without a cutoff is looked for:
// this far beyond each end of the analysed range.
constexpr double kCrossingSearchSpan = 1e5;
// ... or over these when the range is not known yet.
constexpr double kLowestSearchHz = 1e-3;
constexpr double kHighestSearchHz = 1e15;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::string_view kStandardInputName = "-";

double ParseFrequency(std::string_view option, const std::string& text) {
  const float value = ParseQuantity(option, text, QuantityUnit::kHertz);
  if (!std::isfinite(value) || value < 0.0f) {
    throw Refusal(std::string(option) + " " + Quoted(text) +
                  " is not a finite frequency of 0 Hz or more");
  }
  return value;
}

int ParsePoints(const std::string& text) {
  return static_cast<int>(ParseWholeNumberOption("--points", text, kMinimumResponsePoints,
                                                 kMaximumResponsePoints,
                                                 WholeNumberSyntax::kEngineering));
}

double ParseFloor(const std::string& text) {
  const float floor = ParseQuantity("--floor", text, QuantityUnit::kDecibel);
  if (!(floor >= kLowestPlotFloorDb && floor <= kHighestPlotFloorDb)) {
    throw Refusal("--floor " + Quoted(text) + " is outside the range " + PlotFloorRangeText());
  }
  return floor;
}

// The plot for a person at a terminal, a table for a program; a file named
// with -o in the format its extension names, else the table.
ResponseFormat ParseFormat(const std::optional<std::string>& text, const std::string& output,
                           bool terminal) {
  if (text) return ParseName("--format", *text, kResponseFormatNames);
  if (output != kStandardOutputName) {
    return FormatOfExtension(output, kResponseExtensions).value_or(ResponseFormat::kTable);
  }
  return terminal ? ResponseFormat::kPlot : ResponseFormat::kTable;
}

// --width as typed; else the terminal's own width when the plot goes to it,
// kept within the widths a plot takes; else the classic screen's.
int PlotWidth(const std::optional<std::string>& text, const std::string& output,
              const CommandContext& context) {
  if (text) {
    return static_cast<int>(ParseWholeNumberOption(
        "--width", *text, kMinimumPlotWidth, kMaximumPlotWidth, WholeNumberSyntax::kPlainDigits));
  }
  if (output == kStandardOutputName && context.standard_output_is_terminal &&
      context.terminal_columns > 0) {
    return std::clamp(context.terminal_columns, kMinimumPlotWidth, kMaximumPlotWidth);
  }
  return kDefaultPlotWidth;
}

// A deck named "-" is standard input, and is so called in what is said of it.
std::string DeckName(const std::string& name) {
  return name == kStandardInputName ? std::string(kStandardInputTitle) : name;
}

std::string ReadWholeFile(FileSystem& files, const std::string& name) {
  std::string text;
  try {
    // A pipe is read as a file is, to its end; a pipe that never ends is
    // bounded like a file.
    const std::unique_ptr<InputFile> file = files.OpenStream(name);
    char buffer[kReadChunk];
    for (std::size_t got; (got = file->Read(buffer, sizeof buffer)) > 0;) {
      text.append(buffer, got);
      if (text.size() > kMaximumDeckBytes) {
        throw Refusal(DeckName(name) + " is larger than " +
                      std::to_string(kMaximumDeckBytes >> 20) + " MiB and is not a deck");
      }
    }
  } catch (RuntimeError& error) {
    error.SetPlace("reading " + DeckName(name));
    throw;
  }
  return text;
}

std::string FamilyName(FilterFamily family) {
  return family == FilterFamily::kButterworth ? "Butterworth" : "Tchebychev";
}

std::string FormName(LadderForm form) {
  return form == LadderForm::kShuntCapacitorInput ? "shunt-C" : "series-L";
}

struct Source {
  std::string title;
  Network network;
  std::optional<Network> nominal_network;
  std::optional<double> stopband_hz;
  double cutoff_hz = 0.0;
  std::optional<Ladder> ladder;
  std::optional<Ladder> nominal_ladder;
  FilterBand band;
  std::vector<double> stopbands_hz;
  std::vector<std::string> notes;
  std::optional<double> inductor_spread;
  std::optional<double> capacitor_spread;
  std::optional<double> from_hz;
  std::optional<double> to_hz;
};

// A high-pass, band-pass or band-stop design: its ladder of the chosen
// form, and the nominal one beside the realised one with parts.
Source FromBandDesign(const DesignOptions& o, const Design& design) {
  Source source;
  const Ladder& nominal = ModelForm(design.band_ladders, design.form);
  source.ladder = ModelForm(design.built_band_ladders, design.form);
  source.network = BuildModelNetwork(*source.ladder);
  if (design.parts.ChangesAnything()) {
    source.nominal_ladder = nominal;
    source.nominal_network = BuildModelNetwork(nominal);
  }
  source.band = design.band;
  source.cutoff_hz = ReferenceFrequencyHz(design.band);
  source.stopbands_hz = ParseStopbandFrequencies(o, design.band.kind);
  source.notes = SpreadLines(nominal);
  if (const auto s = SpreadOf(nominal, ElementKind::kInductor)) source.inductor_spread = s->ratio;
  if (const auto s = SpreadOf(nominal, ElementKind::kCapacitor)) source.capacitor_spread = s->ratio;
  source.title = DesignTitle(design);
  if (IsTwoEdgeBand(design.band.kind)) {
    source.from_hz = design.band.lower_hz / kTwoEdgeSpan;
    source.to_hz = design.band.upper_hz * kTwoEdgeSpan;
  } else {
    source.from_hz = design.band.cutoff_hz * kHighPassFromFraction;
    source.to_hz = design.band.cutoff_hz * kHighPassToMultiple;
  }
  return source;
}

Source FromDesign(const ResponseOptions& options) {
  const DesignOptions& o = options.design;
  if (!o.family) throw Refusal("--family is required (or a deck FILE)");
  if (!o.order && o.stopband_frequencies.empty() && !o.stopband_attenuation) {
    throw Refusal("--order is required, or --fs and --as (or a deck FILE)");
  }
  const BandKind kind = ParseBandKind(o);
  if (kind == BandKind::kLowPass && !o.cutoff_frequency) {
    throw Refusal("--fc is required (or a deck FILE)");
  }
  if (options.load) throw Refusal("--load names the load of a deck FILE");
  const Design design = PrepareDesign(o, options.parts);
  if (!IsLowPass(design)) return FromBandDesign(o, design);
  const DesignParameters& p = design.parameters;

  Source source;
  source.network = BuildLadderNetwork(design.elements, design.order, design.form);
  source.cutoff_hz = p.CutoffFrequency;
  if (!o.stopband_frequencies.empty()) {
    source.stopband_hz = ParseFrequency("--fs", o.stopband_frequencies.front());
  }
  const PartChoice& parts = design.parts;
  if (parts.ChangesAnything()) {
    source.nominal_network = std::move(source.network);
    source.network = BuildRealisedNetwork(RealisedForm(design.realised, design.form));
  }
  source.title = FamilyName(design.family) + " lowpass, order " + std::to_string(design.order);
  if (design.family == FilterFamily::kTchebychev) {
    source.title += fmt::format(", {:g} dB ripple", double{p.PassbandRipple});
  }
  source.title += ", " + SiShort(p.SourceResistance, kTitleDigits, "ohm") + ", fc " +
                  SiShort(p.CutoffFrequency, kTitleDigits, "Hz") + ", " + FormName(design.form);
  source.title += PartsText(parts);
  return source;
}

Source FromDeck(const ResponseOptions& texts, CommandContext& context) {
  const std::string& name = *texts.deck_file;
  const std::string text = ReadWholeFile(context.files, name);
  const DeckReading reading = ReadDeck(text, texts.load.value_or(std::string(kDefaultLoadName)));
  if (const auto* refusal = std::get_if<DeckRefusal>(&reading)) {
    throw Refusal(DeckName(name) +
                  (refusal->line > 0 ? " line " + std::to_string(refusal->line) : std::string()) +
                  ": " + refusal->reason);
  }
  const DeckContents& deck = std::get<DeckContents>(reading);
  Source source;
  source.title = deck.title.empty() ? DeckName(name) : deck.title;
  source.network = deck.network;
  if (deck.ac) {
    source.from_hz = deck.ac->start_hz;
    source.to_hz = deck.ac->stop_hz;
  }
  // The cutoff the readout refers to: --fc, the deck's own comment, or
  // where the gain falls to half power.
  if (const std::optional<std::string>& fc = texts.design.cutoff_frequency) {
    source.cutoff_hz = ParseFrequency("--fc", *fc);
    if (!(source.cutoff_hz > 0.0)) throw Refusal("--fc " + Quoted(*fc) + " must be above 0 Hz");
  } else if (deck.cutoff_hz) {
    source.cutoff_hz = *deck.cutoff_hz;
  } else {
    ResponseAnalyzer analyzer(source.network);
    const double from =
        texts.from ? ParseFrequency("--from", *texts.from) : source.from_hz.value_or(0.0);
    const double to = texts.to ? ParseFrequency("--to", *texts.to) : source.to_hz.value_or(0.0);
    const double lo = from > 0.0 ? from / kCrossingSearchSpan : kLowestSearchHz;
    const double hi = to > 0.0 ? to * kCrossingSearchSpan : kHighestSearchHz;
    const std::optional<double> half_power = FindHalfPowerFrequency(analyzer, lo, hi);
    if (!half_power) {
      throw Refusal(DeckName(name) + ": the gain does not fall to half power from " +
                    SiQuantity(lo, 3, "Hz") + " to " + SiQuantity(hi, 3, "Hz"));
    }
    source.cutoff_hz = *half_power;
  }
  return source;
}

}  // namespace

std::string PlotFloorRangeText() {
  return fmt::format("{:g} to {:g} dB", kLowestPlotFloorDb, kHighestPlotFloorDb);
}

ResponseRequest PrepareResponse(const ResponseOptions& texts, CommandContext& context) {
  ResponseRequest request;
  request.output = texts.output.value_or(std::string(kStandardOutputName));
  request.format = ParseFormat(texts.format, request.output, context.standard_output_is_terminal);
  Source source = texts.deck_file ? FromDeck(texts, context) : FromDesign(texts);
  request.title = source.title;
  request.network = std::move(source.network);
  request.nominal_network = std::move(source.nominal_network);
  request.stopband_hz = source.stopband_hz;
  request.cutoff_hz = source.cutoff_hz;
  request.ladder = std::move(source.ladder);
  request.nominal_ladder = std::move(source.nominal_ladder);
  request.band = source.band;
  request.stopbands_hz = std::move(source.stopbands_hz);
  request.notes = std::move(source.notes);
  request.inductor_spread = source.inductor_spread;
  request.capacitor_spread = source.capacitor_spread;
  request.scale = texts.linear ? FrequencyScale::kLinear : FrequencyScale::kLogarithmic;

  const double from = texts.from ? ParseFrequency("--from", *texts.from)
                                 : source.from_hz.value_or(kDefaultFromFraction * source.cutoff_hz);
  const double to = texts.to ? ParseFrequency("--to", *texts.to)
                             : source.to_hz.value_or(kDefaultToMultiple * source.cutoff_hz);
  const int points = texts.points ? ParsePoints(*texts.points) : kDefaultResponsePoints;
  if (!(from > 0.0)) {
    throw Refusal("--from " + Quoted(texts.from.value_or("0")) +
                  " must be above 0 Hz: the network has no response at DC to show");
  }
  if (!(to > from) && !(points == 1 && to == from)) {
    throw Refusal("--to " + Quoted(texts.to.value_or(SiQuantity(to, 5, "Hz"))) +
                  " must be above --from " + SiQuantity(from, 5, "Hz"));
  }
  request.frequencies_hz = FrequencyGrid(from, to, points, request.scale);

  request.plot.floor_db = texts.floor ? ParseFloor(*texts.floor) : kDefaultPlotFloorDb;
  request.plot.return_loss = texts.return_loss;
  request.plot.ascii = texts.ascii || context.ascii_only;
  request.plot.width = PlotWidth(texts.width, request.output, context);
  request.svg = texts.svg;
  request.s2p = texts.s2p;
  return request;
}

}  // namespace zd
