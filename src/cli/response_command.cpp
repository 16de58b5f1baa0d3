// `zandrift response`: the response of a design or of a saved deck, as a
// plot, a table, CSV or JSON, and as SVG and Touchstone files.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <memory>
#include <utility>
#include <vector>

#include "cli/command_registry.h"
#include "cli/exit_status_help.h"
#include "cli/output_delivery.h"
#include "cli/response_output.h"
#include "cli/response_request.h"
#include "deck/deck_reader.h"

namespace zd {
namespace {

constexpr std::string_view kResponseHelp =
    "Analyse a design (the options of design) or a deck FILE: transducer gain, return loss, "
    "VSWR, phase and group delay, with the -3 dB frequency, ripple, harmonic attenuation, "
    "match and delay read off (a highpass, bandpass or bandstop: the band's edges, ripple, "
    "stopband and delay). With a FILE, --fc sets the cutoff the readout refers to. "
    "Numbers as for design: 100k, 1.5MHz, -60dB.";

constexpr std::string_view kResponseExample =
    "Example: zandrift response -f t -n 7 -r 0.5dB --fc 10.7MHz --return-loss\n";

struct ResponseCommand {
  ResponseOptions options;
  // The options that describe a design, which a deck FILE leaves no room for.
  std::vector<CLI::Option*> design_only;
};

int RunResponse(const ResponseCommand& command, CommandContext& context) {
  const ResponseOptions& options = command.options;
  if (options.deck_file) {
    if (const std::optional<std::string> given = FirstGiven(command.design_only)) {
      throw Refusal("a deck FILE and " + *given +
                    " exclude each other: the option applies to a design");
    }
  }
  // The outputs' names are checked against each other and the deck before
  // anything is read or computed.
  std::vector<CommandOutput> targets = {
      {std::string(ResponseTextOption(options.output.has_value())),
       options.output.value_or(std::string(kStandardOutputName)),
       {}}};
  if (options.svg) targets.push_back({"--svg", *options.svg, {}});
  if (options.s2p) targets.push_back({"--s2p", *options.s2p, {}});
  std::optional<CommandInput> input;
  if (options.deck_file) input = CommandInput{"deck FILE", *options.deck_file};
  RefuseSharedTargets(context, input, targets);

  DeliverResponse(PrepareResponse(options, context), context);
  return kExitSuccess;
}

}  // namespace

RegisteredCommand AddResponseCommand(CLI::App& app) {
  auto command = std::make_shared<ResponseCommand>();
  ResponseOptions& o = command->options;
  CLI::App* response = app.add_subcommand("response", std::string(kResponseHelp));
  response->footer(std::string(kResponseExample) +
                   ExitStatusHelp({.reads_decks = true, .writes_files = true}));
  response->add_option("FILE", o.deck_file, "a deck to analyse instead of a design")->type_name("");
  command->design_only =
      AddDesignOptions(*response, o.design, DesignOptionSet::kWholeDesign).design_only;
  const auto add = [&](const char* names, std::optional<std::string>& field, const char* type,
                       const std::string& help) {
    return response->add_option(names, field, help)->type_name(type);
  };
  add("--load", o.load, "NAME",
      fmt::format("the load resistor of a FILE (default {})", kDefaultLoadName));
  add("--from", o.from, "HZ",
      "lowest frequency (default fc/100, highpass fc/10, bandpass and bandstop f1/10, or the "
      "deck's .AC start)");
  add("--to", o.to, "HZ",
      "highest frequency (default 10 fc, highpass 100 fc, bandpass and bandstop 10 f2, or the "
      "deck's .AC stop)");
  add("--points", o.points, "N",
      fmt::format("number of frequencies, whole, {} to {} (default {})", kMinimumResponsePoints,
                  kMaximumResponsePoints, kDefaultResponsePoints));
  add("--floor", o.floor, "DB",
      fmt::format("bottom of the plot's dB axis, {} (default {:g})", PlotFloorRangeText(),
                  kDefaultPlotFloorDb));
  add("--format", o.format, "FORMAT",
      NamesOf(kResponseFormatNames, NameList::kHelp) +
          " (default: plot on a terminal, else table, or as -o's extension names)");
  add("-o,--output", o.output, "FILE",
      "output file; - is standard output (the default); .json, .csv or .txt (table) names "
      "the format");
  add("--width", o.width, "N",
      fmt::format("plot width in columns, {} to {} (default: the terminal's, else {})",
                  kMinimumPlotWidth, kMaximumPlotWidth, kDefaultPlotWidth));
  add("--svg", o.svg, "FILE", "also write an SVG plot to this file");
  add("--s2p", o.s2p, "FILE", "also write a Touchstone 1.1 file of the two-port");
  const std::vector<CLI::Option*> parts = AddPartOptions(*response, o.parts);
  command->design_only.insert(command->design_only.end(), parts.begin(), parts.end());
  response->add_flag("--linear", o.linear, "linear frequency scale");
  response->add_flag("--return-loss", o.return_loss, "plot the return loss too");
  response->add_flag("--ascii", o.ascii, "plot with ASCII characters only");
  return {response, [command](CommandContext& context) { return RunResponse(*command, context); }};
}

}  // namespace zd
