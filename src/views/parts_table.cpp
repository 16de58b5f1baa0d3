// The part lines: one heading that says what was bought, then a block per
// ladder form with one line per part.
#include "views/parts_table.h"

#include <fmt/format.h>

#include "deck/realised_deck_writer.h"

namespace zd {
namespace {

struct FormHeading {
  LadderForm form;
  const char* text;
};

constexpr FormHeading kFormHeadings[] = {
    {LadderForm::kShuntCapacitorInput, "SHUNT CAPACITOR INPUT"},
    {LadderForm::kSeriesInductorInput, "SERIES INDUCTOR INPUT"},
};

std::string Heading(const PartChoice& choice) {
  std::string text = " Parts:";
  if (choice.capacitor_series || choice.inductor_series) {
    text += " standard values: " + StandardSeriesText(choice);
  }
  if (choice.capacitor_series || choice.inductor_series) {
    if (choice.inductor_q || choice.capacitor_q) text += ";";
  }
  if (choice.inductor_q || choice.capacitor_q) text += " unloaded Q at fc: " + QualityText(choice);
  return text + "\n";
}

std::string PartLine(const RealisedLadder& ladder, int row) {
  const RealisedPart& p = ladder.rows[row];
  std::string line =
      fmt::format("   {:<6} {:>14.6E} {:>14.6E} {:>+9.3f}", RealisedPartName(ladder, row),
                  double{p.nominal}, double{p.value}, double{p.error_percent});
  if (p.loss_ohms != 0.0f) {
    line += fmt::format(" {:>14.6E} {}", double{p.loss_ohms},
                        p.kind == ElementKind::kInductor ? "series" : "parallel");
  }
  return line + "\n";
}

}  // namespace

std::string PartsTable(const PartChoice& choice, FilterOrder order, const RealisedForms& forms) {
  std::string text = "\n" + Heading(choice);
  for (const FormHeading& heading : kFormHeadings) {
    const RealisedLadder& ladder = RealisedForm(forms, heading.form);
    text += fmt::format("\n {}\n   {:<6} {:>14} {:>14} {:>9} {:>14}\n", heading.text, "part",
                        "nominal", "standard", "error %", "loss ohms");
    for (int row = 1; row <= order; ++row) text += PartLine(ladder, row);
  }
  return text;
}

}  // namespace zd
