// A design's elements as records, one per ladder row of each form, and the
// JSON and CSV outputs made of them.
#pragma once

#include <string>
#include <vector>

#include "filter/network.h"
#include "views/design.h"

namespace zd {

struct ElementRecord {
  std::string name;  // as in the deck: RGEN, C1, L2, ..., RLOAD
  ElementKind kind = ElementKind::kResistor;
  int node_a = 0;  // as in the deck
  int node_b = 0;
  float value = 0.0f;  // ohms, farads, henries
};

// Rows 0..n+1 of one form, named and numbered as in the deck.
std::vector<ElementRecord> LadderRecords(const Design& design, LadderForm form);

// "resistor", "capacitor", "inductor".
std::string_view KindName(ElementKind kind);

// One JSON object: family, order, ripple_db (Tchebychev only), source_ohms,
// cutoff_hz, g and the ladders of both forms.
std::string DesignJson(const Design& design);
// A header line and one line per element of both forms.
std::string DesignCsv(const Design& design);

}  // namespace zd
