// `zandrift order`: the lowest order of a family whose loss at fs reaches As,
// with the loss that order has there and the margin over As.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

#include "cli/command_registry.h"
#include "cli/exit_status_help.h"
#include "cli/float_json.h"
#include "cli/order_request.h"
#include "cli/output_delivery.h"
#include "cli/refusal.h"
#include "text/letter_case.h"

namespace zd {
namespace {

constexpr std::string_view kOrderHelp =
    "The lowest order whose attenuation at --fs is at least --as, the attenuation it reaches "
    "there and the margin. For Butterworth --fc is the 3 dB frequency, for Tchebychev the "
    "ripple edge.";

enum class OrderFormat { kText, kJson };

struct OrderCommandLine {
  OrderOptionTexts texts;
  std::string ripple;
  std::string format = "text";
  CLI::Option* ripple_option = nullptr;
};

OrderFormat ParseFormat(const std::string& text) {
  if (EqualIgnoringCase(text, "text")) return OrderFormat::kText;
  if (EqualIgnoringCase(text, "json")) return OrderFormat::kJson;
  throw Refusal("--format '" + text + "' is not one of text, json");
}

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

std::string OrderText(const OrderFinding& f) {
  return "order " + std::to_string(f.estimate.order) + "\nattenuation " +
         Fixed(f.estimate.attenuation_db) + " dB at fs\nmargin " + Fixed(f.estimate.margin_db) +
         " dB\n";
}

std::string OrderJson(const OrderFinding& f) {
  FloatJson json = FloatJson::object();
  json["order"] = f.estimate.order;
  json["attenuation_db"] = static_cast<float>(f.estimate.attenuation_db);
  json["margin_db"] = static_cast<float>(f.estimate.margin_db);
  return json.dump() + "\n";
}

int RunOrder(OrderCommandLine& line, CommandContext& context) {
  OrderOptionTexts texts = line.texts;
  if (line.ripple_option->count() > 0) texts.ripple = line.ripple;
  const OrderFormat format = ParseFormat(line.format);
  const OrderFinding finding = FindOrder(texts);
  DeliverOutput(context, std::string(kStandardOutputName),
                format == OrderFormat::kJson ? OrderJson(finding) : OrderText(finding));
  return kExitSuccess;
}

}  // namespace

RegisteredCommand AddOrderCommand(CLI::App& app) {
  auto line = std::make_shared<OrderCommandLine>();
  OrderOptionTexts& texts = line->texts;
  CLI::App* order = app.add_subcommand("order", std::string(kOrderHelp));
  order->footer(ExitStatusHelp({}));
  order->add_option("-f,--family", texts.family, "b|butterworth|t|tchebychev")->required();
  line->ripple_option = order->add_option(
      "-r,--ripple", line->ripple, "peak passband ripple in dB (Tchebychev only, required)");
  order->add_option("--fc", texts.cutoff_frequency, "cutoff frequency in hertz")->required();
  order->add_option("--fs", texts.stopband_frequency, "stopband frequency in hertz")->required();
  order->add_option("--as", texts.stopband_attenuation, "least attenuation at --fs in dB")
      ->required();
  order->add_option("--format", line->format, "text|json")->default_str(line->format);
  return {order, [line](CommandContext& context) { return RunOrder(*line, context); }};
}

}  // namespace zd
