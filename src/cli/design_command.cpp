// `zandrift design`: the options of one design and the outputs they ask for.
#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "cli/command_registry.h"
#include "cli/design_output.h"
#include "cli/design_request.h"
#include "cli/design_schematic.h"
#include "cli/exit_status_help.h"
#include "cli/output_delivery.h"

namespace zd {
namespace {

constexpr std::string_view kDesignHelp =
    "Design a Butterworth or Tchebychev ladder (lowpass, highpass, bandpass or bandstop: "
    "--band) and write its table, PSpice deck, JSON, CSV or schematic (the terminal's, KiCad's, "
    "LTspice's, SVG). Numbers take an SI prefix "
    "(f p n u m k K M G T, meg), also in place of the point (4k7; 4R7 for ohms), and a unit "
    "in any case: 1.5MHz, 1 MHz, 4k7, 0.5dB, 600 ohms. 1.5mhz is refused as ambiguous: "
    "write 1.5MHz or 1.5mHz.";

constexpr std::string_view kDesignOutputHelp =
    "Without -o the output is the table on standard output; with -o it is the deck, or the "
    "format the file's extension names. --schematic FILE.svg writes the SVG schematic as "
    "well.\n"
    "Example: zandrift design -f t -n 5 -r 0.5dB --fc 10.7MHz -o IF5.CIR\n"
    "Example: zandrift design -f b -n 3 --band bp --f1 7MHz --f2 7.3MHz\n"
    "Example: zandrift design -f b -n 5 --fc 1MHz -o lp5.kicad_sch --schematic lp5.svg\n";

int RunDesign(const DesignCommandOptions& options, CommandContext& context) {
  // The outputs' names are checked against each other before anything is computed.
  std::vector<CommandOutput> outputs = {
      {"-o", options.output.value_or(std::string(kStandardOutputName)), {}}};
  if (options.schematic) outputs.push_back({"--schematic", *options.schematic, {}});
  RefuseSharedTargets(context, std::nullopt, outputs);

  const DesignRequest request = PrepareDesignRequest(options, context.ascii_only);
  const std::string text = DesignOutput(request);
  outputs[0].write = [&text](OutputFile& out) { out.Write(text); };
  std::string svg;
  if (request.svg_schematic) {
    svg = DesignSvgSchematic(request.design);
    outputs[1].write = [&svg](OutputFile& out) { out.Write(svg); };
  }
  DeliverOutputs(context, outputs);
  return kExitSuccess;
}

}  // namespace

RegisteredCommand AddDesignCommand(CLI::App& app) {
  auto options = std::make_shared<DesignCommandOptions>();
  CLI::App* design = app.add_subcommand("design", std::string(kDesignHelp));
  design->footer(std::string(kDesignOutputHelp) + ExitStatusHelp({.writes_files = true}));
  AddDesignOptions(*design, options->design, DesignOptionSet::kWholeDesign);
  RequireOptions(*design, {"--family"});
  design
      ->add_option("--format", options->format,
                   NamesOf(kDesignFormatNames, NameList::kHelp) +
                       " (default: table on stdout, deck with -o)")
      ->type_name("FORMAT");
  design
      ->add_option("-o,--output", options->output,
                   "output file; - is standard output; .cir, .json, .csv, .txt, .kicad_sch or "
                   ".asc names the format")
      ->type_name("FILE");
  design->add_option("--schematic", options->schematic, "also write an SVG schematic to this file")
      ->type_name("FILE");
  design->add_flag("--ascii", options->ascii, "draw the schematic with ASCII characters only");
  AddPartOptions(*design, options->parts);
  return {design, [options](CommandContext& context) { return RunDesign(*options, context); }};
}

}  // namespace zd
