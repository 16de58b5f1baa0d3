// `zandrift order`: the lowest order of a family whose loss at fs reaches As,
// with the loss that order has there and the margin over As.
#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>

#include "cli/command_registry.h"
#include "cli/exit_status_help.h"
#include "cli/option_values.h"
#include "cli/order_request.h"
#include "cli/output_delivery.h"
#include "cli/output_extensions.h"

namespace zd {
namespace {

constexpr std::string_view kOrderHelp =
    "The lowest order whose built ladder (its stored values, as design writes it) has at least "
    "--as of attenuation at --fs, the attenuation it reaches there and the margin. For "
    "Butterworth --fc is the 3 dB frequency, for Tchebychev the ripple edge. A highpass, "
    "bandpass or bandstop (--band) takes the closed formulas at fs mapped onto the lowpass "
    "prototype (fc/fs, |fs^2 - f0^2|/(fs bw), or its reciprocal); --fs may be given once a side "
    "of a bandpass or bandstop.";

constexpr std::string_view kOrderExample =
    "Example: zandrift order -f t -r 0.5 --fc 10.7MHz --fs 21.4MHz --as 40\n";

constexpr std::string_view kDefaultOrderFormat = "text";

struct OrderCommandOptions {
  DesignOptions requirement;
  std::optional<std::string> format;
  std::optional<std::string> output;
};

std::string OrderText(const OrderFinding& f) {
  if (f.attenuations_db.size() < 2) {
    return fmt::format("order {}\nattenuation {:.4f} dB at fs\nmargin {:.4f} dB\n", f.order,
                       f.estimate.attenuation_db, f.estimate.margin_db);
  }
  // One line for each side of the band, the margin over the nearer one.
  std::string text = fmt::format("order {}\n", f.order);
  for (std::size_t i = 0; i < f.attenuations_db.size(); ++i) {
    text += fmt::format("attenuation {:.4f} dB at fs{}\n", f.attenuations_db[i], i + 1);
  }
  return text + fmt::format("margin {:.4f} dB\n", f.estimate.margin_db);
}

std::string OrderJson(const OrderFinding& f) {
  // Doubles, as the response's rows are: the attenuation is the analysed
  // loss of the built ladder, to be compared with those rows.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["order"] = f.order;
  json["attenuation_db"] = f.estimate.attenuation_db;
  json["margin_db"] = f.estimate.margin_db;
  if (f.attenuations_db.size() > 1) json["attenuations_db"] = f.attenuations_db;
  return json.dump() + "\n";
}

int RunOrder(const OrderCommandOptions& options, CommandContext& context) {
  const std::string output = options.output.value_or(std::string(kStandardOutputName));
  const OrderFormat format =
      options.format ? ParseName("--format", *options.format, kOrderFormatNames)
                     : FormatOfExtension(output, kOrderExtensions).value_or(OrderFormat::kText);
  const OrderFinding finding = FindOrder(options.requirement);
  DeliverOutput(context, output,
                format == OrderFormat::kJson ? OrderJson(finding) : OrderText(finding));
  return kExitSuccess;
}

}  // namespace

RegisteredCommand AddOrderCommand(CLI::App& app) {
  auto options = std::make_shared<OrderCommandOptions>();
  CLI::App* order = app.add_subcommand("order", std::string(kOrderHelp));
  order->footer(std::string(kOrderExample) + ExitStatusHelp({}));
  AddDesignOptions(*order, options->requirement, DesignOptionSet::kOrderRequirement);
  RequireOptions(*order, {"--family", "--fs", "--as"});
  order->add_option("--format", options->format, NamesOf(kOrderFormatNames, NameList::kHelp))
      ->type_name("FORMAT")
      ->default_str(std::string(kDefaultOrderFormat));
  order
      ->add_option("-o,--output", options->output,
                   "output file; - is standard output (the default); .json or .txt names "
                   "the format")
      ->type_name("FILE");
  return {order, [options](CommandContext& context) { return RunOrder(*options, context); }};
}

}  // namespace zd
