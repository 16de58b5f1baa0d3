// Accepting the options of a response: a design through the design
// command's own checks, or a deck read as text; then the frequency range,
// the points, the floor and the format.
#include "cli/response_request.h"

#include <cmath>
#include <memory>

#include "cli/design_request.h"
#include "cli/order_request.h"
#include "deck/realised_deck_writer.h"
#include "cli/refusal.h"
#include "cli/si_format.h"
#include "cli/whole_number_option.h"
#include "deck/deck_reader.h"
#include "filter/ladder_network.h"
#include "filter/response_analysis.h"
#include "filter/response_readout.h"
#include "platform/runtime_error.h"
#include "text/engineering_number.h"
#include "text/letter_case.h"

namespace zd {
namespace {

// The default range: two decades below the cutoff to one above it.
constexpr double kDefaultFromFraction = 0.01;
constexpr double kDefaultToMultiple = 10.0;
// Where the half-power frequency of a deck without a cutoff is looked for:
// this far beyond each end of the analysed range.
constexpr double kCrossingSearchSpan = 1e5;
// ... or over these when the range is not known yet.
constexpr double kLowestSearchHz = 1e-3;
constexpr double kHighestSearchHz = 1e15;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kTitleDigits = 7;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

double ParseFrequency(std::string_view option, const std::string& text) {
  const EngineeringNumber number = ParseEngineeringNumber(text, QuantityUnit::kHertz);
  if (!number.valid) throw Refusal(std::string(option) + ": " + number.problem);
  if (!std::isfinite(number.value) || number.value < 0.0f) {
    throw Refusal(std::string(option) + " " + Quoted(text) +
                  " is not a finite frequency of 0 Hz or more");
  }
  return number.value;
}

int ParsePoints(const std::string& text) {
  return static_cast<int>(ParseWholeNumberOption("--points", text, kMinimumResponsePoints,
                                                 kMaximumResponsePoints,
                                                 WholeNumberSyntax::kEngineering));
}

double ParseFloor(const std::string& text) {
  const EngineeringNumber number = ParseEngineeringNumber(text, QuantityUnit::kDecibel);
  if (!number.valid) throw Refusal("--floor: " + number.problem);
  if (!(number.value >= kLowestPlotFloorDb && number.value <= kHighestPlotFloorDb)) {
    throw Refusal("--floor " + Quoted(text) + " is outside the range -999 to -1 dB");
  }
  return number.value;
}

ResponseFormat ParseFormat(const std::optional<std::string>& text, bool terminal) {
  struct Spelling {
    std::string_view text;
    ResponseFormat format;
  };
  constexpr Spelling kFormats[] = {{"plot", ResponseFormat::kPlot},
                                   {"table", ResponseFormat::kTable},
                                   {"csv", ResponseFormat::kCsv},
                                   {"json", ResponseFormat::kJson}};
  if (!text) return terminal ? ResponseFormat::kPlot : ResponseFormat::kTable;
  for (const Spelling& s : kFormats) {
    if (EqualIgnoringCase(*text, s.text)) return s.format;
  }
  throw Refusal("--format " + Quoted(*text) + " is not one of plot, table, csv, json");
}

std::string ReadWholeFile(FileSystem& files, const std::string& name) {
  std::string text;
  try {
    const std::unique_ptr<InputFile> file = files.Open(name);
    char buffer[kReadChunk];
    for (std::size_t got; (got = file->Read(buffer, sizeof buffer)) > 0;) {
      text.append(buffer, got);
      if (text.size() > kMaximumDeckBytes) {
        throw Refusal(name + " is larger than " + std::to_string(kMaximumDeckBytes >> 20) +
                      " MiB and is not a deck");
      }
    }
  } catch (RuntimeError& error) {
    error.SetPlace("reading " + name);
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
  std::optional<double> from_hz;
  std::optional<double> to_hz;
};

Source FromDesign(const ResponseOptionTexts& texts, ProgramState& state) {
  if (!texts.family) throw Refusal("--family is required (or a deck FILE)");
  if (!texts.order && !texts.stopband_frequency && !texts.stopband_attenuation) {
    throw Refusal("--order is required, or --fs and --as (or a deck FILE)");
  }
  if (!texts.cutoff_frequency) throw Refusal("--fc is required (or a deck FILE)");
  if (texts.load) throw Refusal("--load names the load of a deck FILE");
  DesignOptionTexts design;
  design.family = *texts.family;
  design.ripple = texts.ripple;
  design.order = ResolveOrderText({.order = texts.order,
                                   .stopband_frequency = texts.stopband_frequency,
                                   .stopband_attenuation = texts.stopband_attenuation},
                                  design.family, design.ripple, *texts.cutoff_frequency);
  if (texts.source_resistance) design.source_resistance = *texts.source_resistance;
  design.cutoff_frequency = *texts.cutoff_frequency;
  if (texts.form) design.form = *texts.form;
  const DesignRequest request = PrepareDesign(design, state);
  const DesignParameters& p = state.design;

  Source source;
  source.network = BuildLadderNetwork(state.elements, request.order, request.form);
  source.cutoff_hz = p.CutoffFrequency;
  if (texts.stopband_frequency) {
    source.stopband_hz = ParseFrequency("--fs", *texts.stopband_frequency);
  }
  const PartChoice parts = ParsePartChoice(texts.parts);
  if (parts.ChangesAnything()) {
    RealiseDesign(parts, texts.parts, request.order, state);
    source.nominal_network = std::move(source.network);
    source.network = BuildRealisedNetwork(RealisedForm(state, request.form));
  }
  source.title = FamilyName(request.family) + " lowpass, order " + std::to_string(request.order);
  if (request.family == FilterFamily::kTchebychev) {
    char ripple[32];
    std::snprintf(ripple, sizeof ripple, "%g", p.PassbandRipple);
    source.title += ", " + std::string(ripple) + " dB ripple";
  }
  source.title += ", " + SiShort(p.SourceResistance, kTitleDigits, "ohm") + ", fc " +
                  SiShort(p.CutoffFrequency, kTitleDigits, "Hz") + ", " + FormName(request.form);
  if (parts.capacitor_series || parts.inductor_series) {
    source.title += ", " + StandardSeriesText(parts);
  }
  const auto q_text = [](float q) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", kTitleDigits, double{q});
    return std::string(text);
  };
  if (parts.inductor_q) source.title += ", QL " + q_text(*parts.inductor_q);
  if (parts.capacitor_q) source.title += ", QC " + q_text(*parts.capacitor_q);
  return source;
}

Source FromDeck(const ResponseOptionTexts& texts, CommandContext& context) {
  const std::string& name = *texts.deck_file;
  for (const auto* design_option :
       {&texts.family, &texts.order, &texts.ripple, &texts.source_resistance, &texts.form}) {
    if (*design_option) {
      throw Refusal(
          "a deck FILE and the design options (--family, --order, --ripple, --rs, "
          "--form) exclude each other");
    }
  }
  const PartOptionTexts& parts = texts.parts;
  if (texts.stopband_frequency || texts.stopband_attenuation || parts.eseries ||
      parts.capacitor_series || parts.inductor_series || parts.inductor_q || parts.capacitor_q) {
    throw Refusal("--fs, --as, --eseries, --eseries-c, --eseries-l, --ql and --qc apply to a "
                  "design, not to a deck FILE");
  }
  const std::string text = ReadWholeFile(context.files, name);
  const DeckReading reading = ReadDeck(text, texts.load.value_or(std::string(kDefaultLoadName)));
  if (const auto* refusal = std::get_if<DeckRefusal>(&reading)) {
    throw Refusal(name +
                  (refusal->line > 0 ? " line " + std::to_string(refusal->line) : std::string()) +
                  ": " + refusal->reason);
  }
  const DeckContents& deck = std::get<DeckContents>(reading);
  Source source;
  source.title = deck.title.empty() ? name : deck.title;
  source.network = deck.network;
  if (deck.ac) {
    source.from_hz = deck.ac->start_hz;
    source.to_hz = deck.ac->stop_hz;
  }
  // The cutoff the readout refers to: --fc, the deck's own comment, or
  // where the gain falls to half power.
  if (texts.cutoff_frequency) {
    source.cutoff_hz = ParseFrequency("--fc", *texts.cutoff_frequency);
    if (!(source.cutoff_hz > 0.0)) {
      throw Refusal("--fc " + Quoted(*texts.cutoff_frequency) + " must be above 0 Hz");
    }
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
      throw Refusal(name + ": the gain does not fall to half power from " +
                    SiQuantity(lo, 3, "Hz") + " to " + SiQuantity(hi, 3, "Hz"));
    }
    source.cutoff_hz = *half_power;
  }
  return source;
}

}  // namespace

ResponseRequest PrepareResponse(const ResponseOptionTexts& texts, CommandContext& context) {
  ResponseRequest request;
  request.format = ParseFormat(texts.format, context.standard_output_is_terminal);
  Source source = texts.deck_file ? FromDeck(texts, context) : FromDesign(texts, context.state);
  request.title = source.title;
  request.network = std::move(source.network);
  request.nominal_network = std::move(source.nominal_network);
  request.stopband_hz = source.stopband_hz;
  request.cutoff_hz = source.cutoff_hz;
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
  request.plot.ascii = texts.ascii;
  request.svg = texts.svg;
  request.s2p = texts.s2p;
  return request;
}

}  // namespace zd
