// The realised deck: the nominal deck's lines with the realised values, the
// loss resistors after their parts, and the comment lines that say what was
// bought.
#include "deck/realised_deck_writer.h"

#include <string>

#include "text/field_template.h"
#include "text/number_text.h"

namespace zd {
namespace {

constexpr std::string_view kComputed = "computed";

std::string SeriesText(const std::optional<ESeries>& series) {
  return series ? std::string(ESeriesName(*series)) : std::string(kComputed);
}

// A node pair the way the deck's node-pair table writes one.
std::string NodePair(int a, int b) { return std::to_string(a) + "    " + std::to_string(b); }

}  // namespace

std::string StandardSeriesText(const PartChoice& choice) {
  if (choice.capacitor_series == choice.inductor_series) return SeriesText(choice.capacitor_series);
  return "capacitors " + SeriesText(choice.capacitor_series) + ", inductors " +
         SeriesText(choice.inductor_series);
}

std::string QualityText(const PartChoice& choice) {
  std::string text;
  if (choice.inductor_q) text += "inductors" + FormatFreeNumber(*choice.inductor_q);
  if (choice.inductor_q && choice.capacitor_q) text += ", ";
  if (choice.capacitor_q) text += "capacitors" + FormatFreeNumber(*choice.capacitor_q);
  return text;
}

void WriteRealisedDeck(TextTarget& target, const DeckDesign& design, const RealisedLadder& ladder,
                       const PartChoice& choice) {
  WriteDeckTitle(target, design);
  if (choice.capacitor_series || choice.inductor_series) {
    FormatTemplate(target, "*Standard values : &", {StandardSeriesText(choice)});
  }
  if (choice.inductor_q || choice.capacitor_q) {
    FormatTemplate(target, "*Unloaded Q at fc : &", {QualityText(choice)});
  }
  WriteDeckDescription(target, design);

  const int load_row = design.order + 1;
  for (int row = 0; row <= load_row; ++row) {
    const RealisedPart& part = ladder.rows[row];
    const std::string& name = DeckElementName(design, row);
    // The terminations keep the table's pairs; a part's pair may have moved
    // to its loss node.
    const bool termination = row == 0 || row == load_row;
    WriteElementLine(target, name,
                     termination ? DeckNodePair(design, row) : NodePair(part.node_a, part.node_b),
                     part.value);
    if (part.loss_ohms != 0.0f) {
      WriteElementLine(target, "R" + name, NodePair(part.loss_node_a, part.loss_node_b),
                       part.loss_ohms);
    }
  }
  WriteEndOfCircuit(target);
  WriteAnalysisCards(target, design);
}

}  // namespace zd
