// The PSpice deck of a finished design: title and comment lines, one element
// line per ladder position of the chosen form, the current source and the
// analysis cards. Written to any text target; where it goes and how a failed
// line is retried belong to the caller.
#pragma once

#include <string>
#include <string_view>

#include "deck/netlist_labels.h"
#include "filter/design_data.h"

namespace zd {

class TextTarget;

// A saved deck is its typed name followed by this extension.
constexpr std::string_view kDeckExtension = ".CIR";

// What a deck prints. The labels must have been filled by BuildNetlistLabels
// for the same order.
struct DeckDesign {
  FilterFamily family = FilterFamily::kButterworth;
  LadderForm form = LadderForm::kShuntCapacitorInput;
  FilterOrder order = 1;
  float source_resistance = 0.0f;  // ohms
  float cutoff_frequency = 0.0f;   // hertz
  float passband_ripple = 0.0f;    // dB, shown for Tchebychev decks only
  const NetlistLabels* labels = nullptr;
  const ElementTable* elements = nullptr;
};

// The title line, the two comment lines, the element lines of rows 0..n+1
// and the end comment.
void WriteDeckBody(TextTarget& target, const DeckDesign& design);

// The lines of a body one by one, for decks that add lines of their own.
// The title line.
void WriteDeckTitle(TextTarget& target, const DeckDesign& design);
// The comment lines of the cutoff (and ripple) and of the ladder form.
void WriteDeckDescription(TextTarget& target, const DeckDesign& design);
// One element line: the name, the node pair as the labels write it, the value.
void WriteElementLine(TextTarget& target, std::string_view name, std::string_view nodes,
                      float value);
void WriteEndOfCircuit(TextTarget& target);
// The label-table entries of row 0..n+1 for the design's form.
const std::string& DeckElementName(const DeckDesign& design, int row);
const std::string& DeckNodePair(const DeckDesign& design, int row);

// The current source, the AC, transient and probe cards and ".END", derived
// from the source resistance and the cutoff frequency.
void WriteAnalysisCards(TextTarget& target, const DeckDesign& design);

// The whole deck: the body, then the analysis cards.
void WriteDeck(TextTarget& target, const DeckDesign& design);

// The load resistor's node other than ground.
int OutputNode(FilterOrder n, LadderForm form);

}  // namespace zd
