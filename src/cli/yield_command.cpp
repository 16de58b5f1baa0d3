// `zandrift yield`: how many built copies of a design meet a mask when its
// parts are bought at a tolerance, how the mask's figures spread, and which
// part is worth buying tighter.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <memory>
#include <vector>

#include "cli/command_registry.h"
#include "cli/exit_status_help.h"
#include "cli/output_delivery.h"
#include "cli/yield_output.h"
#include "cli/yield_request.h"
#include "filter/tolerance.h"
#include "filter/yield_analysis.h"

namespace zd {
namespace {

constexpr std::string_view kYieldHelp =
    "Monte Carlo yield of a design (the options of design) built from parts of a tolerance: "
    "each trial draws every inductor and capacitor independently around its value (standard "
    "value and Q included) and holds the response against the mask: passband loss at most --ap "
    "up to the band's edge, at least --as from --fs on, and optionally a least return loss. "
    "Prints the yield with its 95 % Wilson interval, the spread of each figure, the parts "
    "ranked by how far 1 % of each moves the margin with the yield if that part alone were "
    "bought at 1 %, and the spread of the gain (CSV and JSON, and --svg).";

constexpr std::string_view kYieldExample =
    "Example: zandrift yield -f t -r 0.1dB --fc 7.3MHz --fs 14MHz --as 40 --tol-c 5 --tol-l 10\n";

struct YieldCommand {
  YieldOptions options;
};

int RunYield(const YieldCommand& command, CommandContext& context) {
  const YieldOptions& options = command.options;
  std::vector<CommandOutput> targets = {{options.output ? "-o" : "the yield",
                                         options.output.value_or(std::string(kStandardOutputName)),
                                         {}}};
  if (options.svg) targets.push_back({"--svg", *options.svg, {}});
  RefuseSharedTargets(context, std::nullopt, targets);
  DeliverYield(PrepareYield(options), context);
  return kExitSuccess;
}

}  // namespace

RegisteredCommand AddYieldCommand(CLI::App& app) {
  auto command = std::make_shared<YieldCommand>();
  YieldOptions& o = command->options;
  CLI::App* yield = app.add_subcommand("yield", std::string(kYieldHelp));
  yield->footer(std::string(kYieldExample) + ExitStatusHelp({.writes_files = true}));
  AddDesignOptions(*yield, o.design, DesignOptionSet::kWholeDesign);
  AddPartOptions(*yield, o.parts);
  const auto add = [&](const char* names, std::optional<std::string>& field, const char* type,
                       const std::string& help) {
    return yield->add_option(names, field, help)->type_name(type);
  };
  add("--tol", o.tolerance, "PERCENT",
      fmt::format("tolerance of every part, above 0 and below 100 (default {:g})",
                  kDefaultPartTolerancePercent));
  add("--tol-c", o.capacitor_tolerance, "PERCENT", "tolerance of the capacitors (default --tol)");
  add("--tol-l", o.inductor_tolerance, "PERCENT", "tolerance of the inductors (default --tol)");
  add("--dist", o.distribution, "NAME",
      "gauss (sigma = tolerance/3, cut at the tolerance; the default) or uniform");
  add("--trials", o.trials, "N",
      fmt::format("number of built copies drawn, {} to {} (default {})", kMinimumTrials,
                  kMaximumTrials, kDefaultTrials));
  add("--seed", o.seed, "S",
      fmt::format("the draws' seed, whole (default {}): the same seed draws the same parts",
                  kDefaultToleranceSeed));
  add("--threads", o.threads, "N",
      fmt::format("threads to run the trials on, 0 to {} (default 0: the machine's); the "
                  "result does not depend on it",
                  kMaximumThreads));
  add("--ap", o.passband_loss, "DB",
      fmt::format("most passband loss allowed (default the ripple + {0:g} dB; Butterworth "
                  "{1:g} + {0:g} dB)",
                  kPassbandLossAllowanceDb, kButterworthEdgeLossDb));
  add("--min-rl", o.return_loss, "DB", "least passband return loss (default none)");
  add("--from", o.from, "HZ", "lowest frequency of the sweep (default as response)");
  add("--to", o.to, "HZ", "highest frequency of the sweep (default as response)");
  add("--points", o.points, "N", "number of frequencies of the sweep (default 201)");
  add("--format", o.format, "FORMAT",
      "text (the default), csv (the gain's envelope) or json (all of it), or as -o's "
      "extension names");
  add("-o,--output", o.output, "FILE", "output file; - is standard output (the default)");
  add("--svg", o.svg, "FILE", "also write an SVG plot of the gain's envelope to this file");
  yield->add_flag("--fit", o.fit,
                  "buy the best combination of the standard values either side of each part "
                  "(by the mask's margin) in place of the nearest ones");
  return {yield, [command](CommandContext& context) { return RunYield(*command, context); }};
}

}  // namespace zd
