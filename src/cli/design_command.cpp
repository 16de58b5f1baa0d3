// `zandrift design`: the options of one design and the output they ask for.
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/command_registry.h"
#include "cli/design_output.h"
#include "cli/design_request.h"
#include "cli/exit_status_help.h"
#include "cli/order_request.h"
#include "cli/output_delivery.h"
#include "cli/part_options.h"

namespace zd {
namespace {

constexpr std::string_view kDesignHelp =
    "Design a Butterworth or Tchebychev lowpass ladder and write its table, PSpice deck, "
    "JSON or CSV. Numbers take an SI prefix (f p n u m k M G T, meg) and a unit: 1.5MHz, "
    "4k7, 0.5dB, 600ohm.";

constexpr std::string_view kDesignOutputHelp =
    "Without -o the output is the table on standard output; with -o it is the deck.\n";

// The option texts and the options that have no default, whose presence
// counts.
struct DesignCommandLine {
  DesignOptionTexts texts;
  std::string ripple;
  std::string format;
  std::string output;
  std::string stopband_frequency;
  std::string stopband_attenuation;
  CLI::Option* order_option = nullptr;
  CLI::Option* fs_option = nullptr;
  CLI::Option* as_option = nullptr;
  CLI::Option* ripple_option = nullptr;
  CLI::Option* format_option = nullptr;
  CLI::Option* output_option = nullptr;
  PartOptionLine parts;
};

std::optional<std::string> Given(const CLI::Option* option, const std::string& text) {
  return option->count() > 0 ? std::optional<std::string>(text) : std::nullopt;
}

int RunDesign(DesignCommandLine& line, CommandContext& context) {
  DesignOptionTexts texts = line.texts;
  if (line.ripple_option->count() > 0) texts.ripple = line.ripple;
  texts.order = ResolveOrderText({.order = Given(line.order_option, texts.order),
                                  .stopband_frequency = Given(line.fs_option, line.stopband_frequency),
                                  .stopband_attenuation =
                                      Given(line.as_option, line.stopband_attenuation)},
                                 texts.family, texts.ripple, texts.cutoff_frequency);
  if (line.format_option->count() > 0) texts.format = line.format;
  if (line.output_option->count() > 0) texts.output = line.output;
  DesignRequest request = PrepareDesign(texts, context.state);
  const PartOptionTexts part_texts = line.parts.Texts();
  request.parts = ParsePartChoice(part_texts);
  RealiseDesign(request.parts, part_texts, request.order, context.state);
  DeliverOutput(context, request.output, DesignOutput(request, context.state));
  return kExitSuccess;
}

}  // namespace

RegisteredCommand AddDesignCommand(CLI::App& app) {
  auto line = std::make_shared<DesignCommandLine>();
  DesignOptionTexts& texts = line->texts;
  CLI::App* design = app.add_subcommand("design", std::string(kDesignHelp));
  design->footer(std::string(kDesignOutputHelp) + ExitStatusHelp({.writes_files = true}));
  design->add_option("-f,--family", texts.family, "b|butterworth|t|tchebychev")->required();
  line->order_option =
      design->add_option("-n,--order", texts.order, "number of elements, 1 to 13 (or --fs, --as)");
  line->ripple_option = design->add_option(
      "-r,--ripple", line->ripple, "peak passband ripple in dB (Tchebychev only, required)");
  design->add_option("--rs", texts.source_resistance, "source resistance in ohms")
      ->default_str(texts.source_resistance);
  design->add_option("--fc", texts.cutoff_frequency, "cutoff frequency in hertz")->required();
  design->add_option("--form", texts.form, "deck ladder: shunt|series (also c|l)")
      ->default_str(texts.form);
  line->fs_option = design->add_option("--fs", line->stopband_frequency,
                                       "stopband frequency in hertz, in place of --order");
  line->as_option = design->add_option("--as", line->stopband_attenuation,
                                       "least attenuation at --fs in dB, in place of --order");
  line->format_option = design->add_option(
      "--format", line->format, "table|deck|json|csv (default: table on stdout, deck with -o)");
  line->output_option =
      design->add_option("-o,--output", line->output, "output file; - is standard output");
  line->parts.AddTo(*design);
  return {design, [line](CommandContext& context) { return RunDesign(*line, context); }};
}

}  // namespace zd
