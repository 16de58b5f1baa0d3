// Reading the band options.
#include "cli/band_options.h"

#include "cli/option_values.h"

namespace zd {
namespace {

constexpr std::size_t kMostStopbandsOneEdge = 1;
constexpr std::size_t kMostStopbandsTwoEdges = 2;

struct TypedFrequency {
  std::string_view option;
  const std::optional<std::string>& text;
};

float Frequency(const TypedFrequency& f) {
  return ParsePositiveQuantity(f.option, *f.text, QuantityUnit::kHertz);
}

}  // namespace

std::string BandDesignWords(BandKind kind) {
  return "a " + std::string(BandName(kind)) + " design";
}

BandKind ParseBandKind(const DesignOptions& options) {
  return ParseName("--band", options.band.value_or(std::string(kDefaultBand)), kBandNames);
}

void CheckOneEdgeOptions(const DesignOptions& options, BandKind kind) {
  const std::string design = BandDesignWords(kind);
  const TypedFrequency edges[] = {{"--f1", options.lower_edge},
                                  {"--f2", options.upper_edge},
                                  {"--f0", options.centre},
                                  {"--bw", options.bandwidth}};
  for (const TypedFrequency& edge : edges) {
    if (edge.text) {
      throw Refusal(std::string(edge.option) + " is refused for " + design + ": it takes --fc");
    }
  }
  if (!options.cutoff_frequency) {
    throw Refusal(kind == BandKind::kLowPass ? std::string("--fc is required")
                                             : "--fc is required for " + design);
  }
}

FilterBand ParseBand(const DesignOptions& options) {
  const BandKind kind = ParseBandKind(options);
  const std::string design = BandDesignWords(kind);
  const TypedFrequency fc{"--fc", options.cutoff_frequency};
  const TypedFrequency f1{"--f1", options.lower_edge};
  const TypedFrequency f2{"--f2", options.upper_edge};
  const TypedFrequency f0{"--f0", options.centre};
  const TypedFrequency bw{"--bw", options.bandwidth};
  if (!IsTwoEdgeBand(kind)) {
    CheckOneEdgeOptions(options, kind);
    const float cutoff = Frequency(fc);
    return kind == BandKind::kLowPass ? LowPassBand(cutoff) : HighPassBand(cutoff);
  }
  if (fc.text) {
    throw Refusal("--fc is refused for " + design + ": it takes --f1 and --f2, or --f0 and --bw");
  }
  const bool edges = f1.text || f2.text;
  const bool centre = f0.text || bw.text;
  if (edges && centre) {
    const TypedFrequency& edge = f1.text ? f1 : f2;
    const TypedFrequency& middle = f0.text ? f0 : bw;
    throw Refusal(std::string(edge.option) + " and " + std::string(middle.option) +
                  " exclude each other: give --f1 and --f2, or --f0 and --bw");
  }
  if (!edges && !centre) {
    throw Refusal("--f1 and --f2, or --f0 and --bw, are required for " + design);
  }
  if (edges) {
    if (!f1.text) throw Refusal("--f1 is required with --f2");
    if (!f2.text) throw Refusal("--f2 is required with --f1");
    const float lower = Frequency(f1);
    const float upper = Frequency(f2);
    if (!(upper > lower)) {
      throw Refusal("--f2 " + Quoted(*f2.text) + " is refused: it must be above --f1 " +
                    Quoted(*f1.text));
    }
    return BandFromEdges(kind, lower, upper);
  }
  if (!f0.text) throw Refusal("--f0 is required with --bw");
  if (!bw.text) throw Refusal("--bw is required with --f0");
  return BandFromCentre(kind, Frequency(f0), Frequency(bw));
}

std::vector<double> ParseStopbandFrequencies(const DesignOptions& options, BandKind kind) {
  const std::vector<std::string>& texts = options.stopband_frequencies;
  const std::size_t most = IsTwoEdgeBand(kind) ? kMostStopbandsTwoEdges : kMostStopbandsOneEdge;
  if (texts.size() > most) {
    throw Refusal("--fs " + Quoted(texts[most]) + " is refused: " + BandDesignWords(kind) +
                  " takes " + (most == 1 ? "one stopband frequency" : "at most two, one a side"));
  }
  std::vector<double> hz;
  for (const std::string& text : texts) {
    hz.push_back(ParsePositiveQuantity("--fs", text, QuantityUnit::kHertz));
  }
  return hz;
}

}  // namespace zd
