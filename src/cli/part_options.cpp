// Reading the part options and realising a design with them.
#include "cli/part_options.h"

#include <CLI/CLI.hpp>

#include <cmath>

#include "cli/refusal.h"
#include "text/engineering_number.h"

namespace zd {
namespace {

constexpr std::string_view kSeriesNames = "E6, E12, E24, E48, E96, E192";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::optional<ESeries> ParseSeries(const std::string& option,
                                   const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::optional<ESeries> series = ParseESeries(*text);
  if (!series) {
    throw Refusal(option + " " + Quoted(*text) + " is not one of " + std::string(kSeriesNames));
  }
  return series;
}

std::optional<float> ParseQuality(const std::string& option,
                                  const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const EngineeringNumber number = ParseEngineeringNumber(*text, QuantityUnit::kPlain);
  if (!number.valid) throw Refusal(option + ": " + number.problem);
  if (!(number.value > 0.0f) || !std::isfinite(number.value)) {
    throw Refusal(option + " " + Quoted(*text) + " is refused: a Q must be above 0 and finite");
  }
  return number.value;
}

bool IsUsableResistance(float ohms) { return ohms > 0.0f && std::isfinite(ohms); }

}  // namespace

void PartOptionLine::AddTo(CLI::App& command) {
  eseries_option_ = command.add_option("--eseries", eseries_,
                                       "standard series of all parts: E6|E12|E24|E48|E96|E192");
  capacitor_series_option_ = command.add_option(
      "--eseries-c", capacitor_series_, "standard series of the capacitors (in place of --eseries)");
  inductor_series_option_ = command.add_option(
      "--eseries-l", inductor_series_, "standard series of the inductors (in place of --eseries)");
  inductor_q_option_ =
      command.add_option("--ql", inductor_q_, "unloaded Q of the inductors at fc (series loss)");
  capacitor_q_option_ =
      command.add_option("--qc", capacitor_q_, "unloaded Q of the capacitors at fc (parallel loss)");
}

PartOptionTexts PartOptionLine::Texts() const {
  auto given = [](const CLI::Option* option, const std::string& text) {
    return option->count() > 0 ? std::optional<std::string>(text) : std::nullopt;
  };
  return {.eseries = given(eseries_option_, eseries_),
          .capacitor_series = given(capacitor_series_option_, capacitor_series_),
          .inductor_series = given(inductor_series_option_, inductor_series_),
          .inductor_q = given(inductor_q_option_, inductor_q_),
          .capacitor_q = given(capacitor_q_option_, capacitor_q_)};
}

PartChoice ParsePartChoice(const PartOptionTexts& texts) {
  const std::optional<ESeries> all = ParseSeries("--eseries", texts.eseries);
  PartChoice choice;
  choice.capacitor_series = ParseSeries("--eseries-c", texts.capacitor_series);
  choice.inductor_series = ParseSeries("--eseries-l", texts.inductor_series);
  if (!choice.capacitor_series) choice.capacitor_series = all;
  if (!choice.inductor_series) choice.inductor_series = all;
  choice.inductor_q = ParseQuality("--ql", texts.inductor_q);
  choice.capacitor_q = ParseQuality("--qc", texts.capacitor_q);
  return choice;
}

void RealiseDesign(const PartChoice& choice, const PartOptionTexts& texts, FilterOrder n,
                   ProgramState& state) {
  for (LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
    RealisedLadder& ladder = RealisedForm(state, form);
    ladder = RealiseLadder(state.elements, n, form, state.design.CutoffFrequency, choice);
    for (int k = 1; k <= n; ++k) {
      const RealisedPart& part = ladder.rows[k];
      const bool inductor = part.kind == ElementKind::kInductor;
      const std::optional<float>& q = inductor ? choice.inductor_q : choice.capacitor_q;
      if (q && !IsUsableResistance(part.loss_ohms)) {
        throw Refusal(std::string(inductor ? "--ql " : "--qc ") +
                      Quoted(*(inductor ? texts.inductor_q : texts.capacitor_q)) +
                      " is refused: the loss resistance of " + RealisedPartName(ladder, k) +
                      " would be " + (part.loss_ohms > 0 ? "infinite" : "zero") +
                      " for this design");
      }
    }
  }
}

}  // namespace zd
