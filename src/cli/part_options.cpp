// Reading the part options and realising a design with them.
#include "cli/part_options.h"

#include <cmath>

#include "cli/option_values.h"

namespace zd {
namespace {

std::optional<ESeries> ParseSeries(std::string_view option,
                                   const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return ParseName(option, *text, kESeriesNames);
}

std::optional<float> ParseQuality(std::string_view option, const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return ParsePositiveQuantity(option, *text, QuantityUnit::kPlain, "a Q");
}

bool IsUsableResistance(float ohms) { return ohms > 0.0f && std::isfinite(ohms); }

}  // namespace

PartChoice ParsePartChoice(const PartOptions& options) {
  const std::optional<ESeries> all = ParseSeries("--eseries", options.eseries);
  PartChoice choice;
  choice.capacitor_series = ParseSeries("--eseries-c", options.capacitor_series);
  choice.inductor_series = ParseSeries("--eseries-l", options.inductor_series);
  if (!choice.capacitor_series) choice.capacitor_series = all;
  if (!choice.inductor_series) choice.inductor_series = all;
  choice.inductor_q = ParseQuality("--ql", options.inductor_q);
  choice.capacitor_q = ParseQuality("--qc", options.capacitor_q);
  return choice;
}

void RealiseDesign(Design& design, const PartOptions& options) {
  const PartChoice& choice = design.parts;
  for (LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
    RealisedLadder& ladder = RealisedForm(design.realised, form);
    ladder = RealiseLadder(design.elements, design.order, form, design.parameters.CutoffFrequency,
                           choice);
    for (int k = 1; k <= design.order; ++k) {
      const RealisedPart& part = ladder.rows[k];
      const bool inductor = part.kind == ElementKind::kInductor;
      const std::optional<float>& q = inductor ? choice.inductor_q : choice.capacitor_q;
      if (q && !IsUsableResistance(part.loss_ohms)) {
        throw Refusal(std::string(inductor ? "--ql " : "--qc ") +
                      Quoted(*(inductor ? options.inductor_q : options.capacitor_q)) +
                      " is refused: the loss resistance of " + RealisedPartName(ladder, k) +
                      " would be " + (part.loss_ohms > 0 ? "infinite" : "zero") +
                      " for this design");
      }
    }
  }
}

}  // namespace zd
