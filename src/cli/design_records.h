// A design's elements as records, one per ladder row of each form, and the
// JSON and CSV outputs made of them.
#pragma once

#include <string>
#include <vector>

#include "cli/design_request.h"
#include "deck/program_state.h"
#include "filter/network.h"

namespace zd {

struct ElementRecord {
  std::string name;  // as in the deck: RGEN, C1, L2, ..., RLOAD
  ElementKind kind = ElementKind::kResistor;
  int node_a = 0;  // as in the deck
  int node_b = 0;
  float value = 0.0f;  // ohms, farads, henries
};

// The deck's element names and node pairs in the label table.
void FillDeckLabels(const DesignRequest& request, ProgramState& state);

// Rows 0..n+1 of one form. The labels must hold the deck's names and nodes
// (FillDeckLabels).
std::vector<ElementRecord> LadderRecords(FilterOrder n, LadderForm form,
                                         const ProgramState& state);

// "resistor", "capacitor", "inductor".
std::string_view KindName(ElementKind kind);

// One JSON object: family, order, ripple_db (Tchebychev only), source_ohms,
// cutoff_hz, g and the ladders of both forms. Rewrites the label table.
std::string DesignJson(const DesignRequest& request, ProgramState& state);
// A header line and one line per element of both forms.
std::string DesignCsv(const DesignRequest& request, ProgramState& state);

}  // namespace zd
