// The part lines: one heading that says what was bought, then a block per
// ladder form with one line per part.
#include "cli/parts_table.h"

#include <cstdio>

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
  char text[160];
  std::snprintf(text, sizeof text, "   %-6s %14.6E %14.6E %+9.3f",
                RealisedPartName(ladder, row).c_str(), double{p.nominal}, double{p.value},
                double{p.error_percent});
  std::string line = text;
  if (p.loss_ohms != 0.0f) {
    std::snprintf(text, sizeof text, " %14.6E %s", double{p.loss_ohms},
                  p.kind == ElementKind::kInductor ? "series" : "parallel");
    line += text;
  }
  return line + "\n";
}

}  // namespace

std::string PartsTable(const DesignRequest& request, const ProgramState& state) {
  std::string text = "\n" + Heading(request.parts);
  for (const FormHeading& heading : kFormHeadings) {
    const RealisedLadder& ladder = RealisedForm(state, heading.form);
    char line[160];
    std::snprintf(line, sizeof line, "\n %s\n   %-6s %14s %14s %9s %14s\n", heading.text, "part",
                  "nominal", "standard", "error %", "loss ohms");
    text += line;
    for (int row = 1; row <= request.order; ++row) text += PartLine(ladder, row);
  }
  return text;
}

}  // namespace zd
