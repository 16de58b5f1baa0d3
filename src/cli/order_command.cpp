// `zandrift order`: the lowest order of a family whose loss at fs reaches As,
// with the loss that order has there and the margin over As.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/command_registry.h"
#include "cli/exit_status_help.h"
#include "cli/option_values.h"
#include "cli/order_request.h"
#include "cli/output_delivery.h"
#include "views/float_json.h"

namespace zd {
namespace {

constexpr std::string_view kOrderHelp =
    "The lowest order whose attenuation at --fs is at least --as, the attenuation it reaches "
    "there and the margin. For Butterworth --fc is the 3 dB frequency, for Tchebychev the "
    "ripple edge.";

constexpr std::string_view kOrderExample =
    "Example: zandrift order -f t -r 0.5 --fc 10.7MHz --fs 21.4MHz --as 40\n";

constexpr std::string_view kDefaultOrderFormat = "text";

struct OrderCommandOptions {
  DesignOptions requirement;
  std::optional<std::string> format;
};

std::string OrderText(const OrderFinding& f) {
  return fmt::format("order {}\nattenuation {:.4f} dB at fs\nmargin {:.4f} dB\n", f.order,
                     f.estimate.attenuation_db, f.estimate.margin_db);
}

std::string OrderJson(const OrderFinding& f) {
  FloatJson json = FloatJson::object();
  json["order"] = f.order;
  json["attenuation_db"] = static_cast<float>(f.estimate.attenuation_db);
  json["margin_db"] = static_cast<float>(f.estimate.margin_db);
  return json.dump() + "\n";
}

int RunOrder(const OrderCommandOptions& options, CommandContext& context) {
  const OrderFormat format = ParseName(
      "--format", options.format.value_or(std::string(kDefaultOrderFormat)), kOrderFormatNames);
  const OrderFinding finding = FindOrder(options.requirement);
  DeliverOutput(context, std::string(kStandardOutputName),
                format == OrderFormat::kJson ? OrderJson(finding) : OrderText(finding));
  return kExitSuccess;
}

}  // namespace

RegisteredCommand AddOrderCommand(CLI::App& app) {
  auto options = std::make_shared<OrderCommandOptions>();
  CLI::App* order = app.add_subcommand("order", std::string(kOrderHelp));
  order->footer(std::string(kOrderExample) + ExitStatusHelp({}));
  AddDesignOptions(*order, options->requirement, DesignOptionSet::kOrderRequirement);
  RequireOptions(*order, {"--family", "--fc", "--fs", "--as"});
  order->add_option("--format", options->format, NamesOf(kOrderFormatNames, NameList::kHelp))
      ->type_name("FORMAT")
      ->default_str(std::string(kDefaultOrderFormat));
  return {order, [options](CommandContext& context) { return RunOrder(*options, context); }};
}

}  // namespace zd
