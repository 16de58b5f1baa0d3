// The options of `zandrift response` as typed, and what they ask for once
// accepted: the network (of a design, or read from a deck), the frequencies,
// the cutoff the readout refers to, and the outputs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command_context.h"
#include "cli/part_options.h"
#include "cli/response_plot.h"
#include "filter/frequency_grid.h"
#include "filter/network.h"

namespace zd {

enum class ResponseFormat { kPlot, kTable, kCsv, kJson };

constexpr int kDefaultResponsePoints = 201;
constexpr int kMinimumResponsePoints = 1;
// Far more than any screen or file needs, and few enough to hold in memory.
constexpr int kMaximumResponsePoints = 1000000;
// A deck is text of a few lines; anything this large is not one.
constexpr std::size_t kMaximumDeckBytes = 16u << 20;

// An option not given is std::nullopt.
struct ResponseOptionTexts {
  std::optional<std::string> deck_file;
  std::optional<std::string> family;
  std::optional<std::string> order;
  std::optional<std::string> stopband_frequency;    // --fs, with --as in place of --order
  std::optional<std::string> stopband_attenuation;  // --as
  PartOptionTexts parts;
  std::optional<std::string> ripple;
  std::optional<std::string> source_resistance;
  std::optional<std::string> cutoff_frequency;
  std::optional<std::string> form;
  std::optional<std::string> load;
  std::optional<std::string> from;
  std::optional<std::string> to;
  std::optional<std::string> points;
  std::optional<std::string> floor;
  std::optional<std::string> format;
  std::optional<std::string> svg;
  std::optional<std::string> s2p;
  bool linear = false;
  bool return_loss = false;
  bool ascii = false;
};

struct ResponseRequest {
  std::string title;
  // With standard values or finite Q, the realised circuit, and the nominal
  // one beside it.
  Network network;
  std::optional<Network> nominal_network;
  // The --fs of a design, where both circuits' attenuation is read.
  std::optional<double> stopband_hz;
  double cutoff_hz = 0.0;
  std::vector<double> frequencies_hz;
  FrequencyScale scale = FrequencyScale::kLogarithmic;
  ResponseFormat format = ResponseFormat::kTable;
  PlotOptions plot;
  std::optional<std::string> svg;
  std::optional<std::string> s2p;
};

// Accepts the options or throws a Refusal naming the first one refused (a
// deck's broken line with its number); a deck that cannot be read throws
// its numbered RuntimeError. The design options compute the design into the
// state as `design` does.
ResponseRequest PrepareResponse(const ResponseOptionTexts& texts, CommandContext& context);

}  // namespace zd
