// `zandrift response`: the response of a design or of a saved deck, as a
// plot, a table, CSV or JSON, and as SVG and Touchstone files.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command_registry.h"
#include "cli/exit_status_help.h"
#include "cli/output_delivery.h"
#include "cli/part_options.h"
#include "cli/response_output.h"
#include "cli/response_request.h"

namespace zd {
namespace {

constexpr std::string_view kResponseHelp =
    "Analyse a design (the options of design) or a deck FILE: transducer gain, return loss, "
    "VSWR, phase and group delay, with the -3 dB frequency, ripple, harmonic attenuation, "
    "match and delay read off. Numbers as for design: 100k, 1.5MHz, -60dB.";

// The texts of every option; an option's presence is asked of CLI11 once
// the line is parsed.
struct ResponseCommandLine {
  std::string deck_file, family, order, fs, as, ripple, rs, fc, form, load, from, to, points,
      floor, format, svg, s2p;
  PartOptionLine parts;
  bool linear = false, return_loss = false, ascii = false;
  std::vector<std::pair<CLI::Option*, std::string*>> texts;
  ResponseOptionTexts Collect() const {
    ResponseOptionTexts t;
    const auto given = [&](const std::string& field) -> std::optional<std::string> {
      for (const auto& [option, text] : texts) {
        if (text == &field && option->count() > 0) return *text;
      }
      return std::nullopt;
    };
    t.deck_file = given(deck_file);
    t.family = given(family);
    t.order = given(order);
    t.stopband_frequency = given(fs);
    t.stopband_attenuation = given(as);
    t.parts = parts.Texts();
    t.ripple = given(ripple);
    t.source_resistance = given(rs);
    t.cutoff_frequency = given(fc);
    t.form = given(form);
    t.load = given(load);
    t.from = given(from);
    t.to = given(to);
    t.points = given(points);
    t.floor = given(floor);
    t.format = given(format);
    t.svg = given(svg);
    t.s2p = given(s2p);
    t.linear = linear;
    t.return_loss = return_loss;
    t.ascii = ascii;
    return t;
  }
};

int RunResponse(const ResponseCommandLine& line, CommandContext& context) {
  const ResponseRequest request = PrepareResponse(line.Collect(), context);
  const ResponseOutputs outputs = RenderResponse(request, AnalyzeRequest(request));
  if (outputs.svg) DeliverOutput(context, *request.svg, *outputs.svg);
  if (outputs.s2p) DeliverOutput(context, *request.s2p, *outputs.s2p);
  DeliverOutput(context, std::string(kStandardOutputName), outputs.standard_output);
  return kExitSuccess;
}

}  // namespace

RegisteredCommand AddResponseCommand(CLI::App& app) {
  auto line = std::make_shared<ResponseCommandLine>();
  ResponseCommandLine& l = *line;
  CLI::App* response = app.add_subcommand("response", std::string(kResponseHelp));
  response->footer(ExitStatusHelp({.reads_decks = true, .writes_files = true}));
  const auto text = [&](const char* names, std::string& field, const char* help) {
    l.texts.emplace_back(response->add_option(names, field, help), &field);
  };
  text("FILE", l.deck_file, "a deck to analyse instead of a design");
  text("-f,--family", l.family, "b|butterworth|t|tchebychev");
  text("-n,--order", l.order, "number of elements, 1 to 13 (or --fs, --as)");
  text("--fs", l.fs, "stopband frequency in hertz, in place of --order");
  text("--as", l.as, "least attenuation at --fs in dB, in place of --order");
  text("-r,--ripple", l.ripple, "peak passband ripple in dB (Tchebychev only)");
  text("--rs", l.rs, "source resistance in ohms (default 50)");
  text("--fc", l.fc, "cutoff frequency in hertz; with a FILE, the cutoff the readout refers to");
  text("--form", l.form, "ladder: shunt|series (also c|l; default shunt)");
  text("--load", l.load, "the load resistor of a FILE (default RLOAD)");
  text("--from", l.from, "lowest frequency (default fc/100, or the deck's .AC start)");
  text("--to", l.to, "highest frequency (default 10 fc, or the deck's .AC stop)");
  text("--points", l.points,
       "number of frequencies, a whole number: 201, 1k, 1e4 (default 201)");
  text("--floor", l.floor, "bottom of the plot's dB axis (default -80)");
  text("--format", l.format, "plot|table|csv|json (default: plot on a terminal, else table)");
  text("--svg", l.svg, "also write an SVG plot to this file");
  text("--s2p", l.s2p, "also write a Touchstone 1.1 file of the two-port");
  l.parts.AddTo(*response);
  response->add_flag("--linear", l.linear, "linear frequency scale");
  response->add_flag("--return-loss", l.return_loss, "plot the return loss too");
  response->add_flag("--ascii", l.ascii, "plot with ASCII characters only");
  return {response, [line](CommandContext& context) { return RunResponse(*line, context); }};
}

}  // namespace zd
