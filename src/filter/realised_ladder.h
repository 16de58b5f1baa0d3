// The circuit a design becomes when it is built from parts one can buy: each
// capacitor and inductor of one ladder form replaced by the nearest value of
// a standard series, and given the loss of its unloaded Q at the cutoff
// frequency. An inductor of quality Q at w = 2 pi fc is L in series with
// w L / Q (on a node of its own between them); a capacitor is C in parallel
// with Q / (w C). The terminations are the system's, not parts, and stay.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "filter/design_data.h"
#include "filter/network.h"
#include "filter/standard_values.h"

namespace zd {

// What is bought: the series of each kind of part (none: the computed value)
// and each kind's unloaded Q at fc (none: lossless). A Q must be positive
// and finite.
struct PartChoice {
  std::optional<ESeries> capacitor_series = std::nullopt;
  std::optional<ESeries> inductor_series = std::nullopt;
  std::optional<float> inductor_q = std::nullopt;
  std::optional<float> capacitor_q = std::nullopt;

  // True when the realised circuit can differ from the nominal one.
  bool ChangesAnything() const {
    return capacitor_series || inductor_series || inductor_q || capacitor_q;
  }
};

// One row of the ladder: RGEN (row 0), the part of position k (row k) or
// RLOAD (row n + 1).
struct RealisedPart {
  ElementKind kind = ElementKind::kResistor;
  float nominal = 0.0f;        // the design's value
  float value = 0.0f;          // the standard value, or the nominal one
  float error_percent = 0.0f;  // of value against nominal; 0 when not replaced
  bool standard = false;       // value was taken from a series
  int node_a = 0;              // the element's own nodes in the realised circuit
  int node_b = 0;
  float loss_ohms = 0.0f;  // 0: lossless
  int loss_node_a = 0;
  int loss_node_b = 0;
};

struct RealisedLadder {
  FilterOrder order = 1;
  LadderForm form = LadderForm::kShuntCapacitorInput;
  std::array<RealisedPart, 16> rows{};  // rows 0 .. order + 1
};

// The realised circuit of one form of a design whose element table holds
// rows 0 .. n+1. The ladder keeps the nodes of its deck; the nodes between
// inductors and their series resistors follow the output node in the order
// of the positions.
RealisedLadder RealiseLadder(const ElementTable& elements, FilterOrder n, LadderForm form,
                             float cutoff_hz, const PartChoice& choice);

// The deck's name of a row: "RGEN", "C1", "L2", ..., "RLOAD".
std::string RealisedPartName(const RealisedLadder& ladder, int row);
// The name of a row's loss resistor: "R" and the part's name ("RL2", "RC1").
std::string LossResistorName(const RealisedLadder& ladder, int row);

// The network of the realised ladder, each part followed by its loss
// resistor, driven at node 1 and loaded by RLOAD.
Network BuildRealisedNetwork(const RealisedLadder& ladder);

}  // namespace zd
