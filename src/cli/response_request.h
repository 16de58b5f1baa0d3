// The options of `zandrift response` as typed, and what they ask for once
// accepted: the network (of a design, or read from a deck), the frequencies,
// the cutoff the readout refers to, and the outputs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command_context.h"
#include "cli/design_options.h"
#include "cli/option_values.h"
#include "filter/filter_band.h"
#include "filter/frequency_grid.h"
#include "filter/ladder_model.h"
#include "filter/network.h"
#include "views/response_plot.h"

namespace zd {

constexpr int kDefaultResponsePoints = 201;
constexpr int kMinimumResponsePoints = 1;
// Far more than any screen or file needs, and few enough to hold in memory.
constexpr int kMaximumResponsePoints = 1000000;
// A deck is text of a few lines; anything this large is not one.
constexpr std::size_t kMaximumDeckBytes = 16u << 20;

// The options of `zandrift response` as typed; an option not given is
// std::nullopt.
struct ResponseOptions {
  std::optional<std::string> deck_file;
  DesignOptions design;
  PartOptions parts;
  std::optional<std::string> load;
  std::optional<std::string> from;
  std::optional<std::string> to;
  std::optional<std::string> points;
  std::optional<std::string> floor;
  std::optional<std::string> format;
  std::optional<std::string> svg;
  std::optional<std::string> s2p;
  std::optional<std::string> output;  // -o; default standard output
  std::optional<std::string> width;   // of the plot, in columns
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
  // A high-pass, band-pass or band-stop design: its ladder (realised, and
  // nominal beside it with parts), analysed arm by arm, the band its
  // readout reads, every --fs, and the lines on its values' spread.
  std::optional<Ladder> ladder;
  std::optional<Ladder> nominal_ladder;
  FilterBand band;
  std::vector<double> stopbands_hz;
  std::vector<std::string> notes;
  std::optional<double> inductor_spread;
  std::optional<double> capacitor_spread;
  std::vector<double> frequencies_hz;
  FrequencyScale scale = FrequencyScale::kLogarithmic;
  ResponseFormat format = ResponseFormat::kTable;
  PlotOptions plot;
  // Where the text in its format goes, "-" for standard output.
  std::string output{kStandardOutputName};
  std::optional<std::string> svg;
  std::optional<std::string> s2p;
};

// The title of a deck without a title line read from standard input.
constexpr std::string_view kStandardInputTitle = "standard input";

// The floors the plot takes, "-999 to -1 dB".
std::string PlotFloorRangeText();

// Accepts the options or throws a Refusal naming the first one refused (a
// deck's broken line with its number); a deck that cannot be read throws
// its numbered RuntimeError. The design options compute the design as
// `design` does. With a deck FILE no option of a design may be given; the
// caller refuses those.
ResponseRequest PrepareResponse(const ResponseOptions& options, CommandContext& context);

}  // namespace zd
