// Standard values and Q losses over the positions of one ladder form. The
// loss resistances are single-precision stores of double expressions over
// the stored angular cutoff, like every element value.
#include "filter/realised_ladder.h"

#include "filter/denormalized_ladder.h"

namespace zd {
namespace {

constexpr int kGround = 0;
constexpr int kSourceNode = 1;

bool IsShunt(int k, LadderForm form) {
  return (k % 2 == 1) == (form == LadderForm::kShuntCapacitorInput);
}

}  // namespace

RealisedLadder RealiseLadder(const ElementTable& elements, FilterOrder n, LadderForm form,
                             float cutoff_hz, const PartChoice& choice) {
  const int column = ElementColumn(form);
  const double omega = CutoffOmega(cutoff_hz);
  RealisedLadder ladder;
  ladder.order = n;
  ladder.form = form;

  // Each series element moves the ladder on by one node; the shunt elements
  // hang from the node reached so far.
  int node = kSourceNode;
  for (int k = 1; k <= n; ++k) node += IsShunt(k, form) ? 0 : 1;
  const int output_node = node;
  int next_free_node = output_node + 1;

  RealisedPart& source = ladder.rows[0];
  source.nominal = source.value = elements[0][column];
  source.node_a = kSourceNode;
  source.node_b = kGround;

  node = kSourceNode;
  for (int k = 1; k <= n; ++k) {
    RealisedPart& part = ladder.rows[k];
    const bool shunt = IsShunt(k, form);
    part.kind = shunt ? ElementKind::kCapacitor : ElementKind::kInductor;
    part.nominal = part.value = elements[k][column];
    part.node_a = node;
    part.node_b = shunt ? kGround : node + 1;
    if (!shunt) ++node;

    const std::optional<ESeries>& series = shunt ? choice.capacitor_series : choice.inductor_series;
    if (series) {
      const StandardValue nearest = NearestStandardValue(*series, part.nominal);
      part.value = nearest.value;
      part.error_percent = nearest.error_percent;
      part.standard = true;
    }

    const std::optional<float>& q = shunt ? choice.capacitor_q : choice.inductor_q;
    if (!q) continue;
    const double value = part.value;
    if (shunt) {
      part.loss_ohms = static_cast<float>(*q / (omega * value));
      part.loss_node_a = part.node_a;
      part.loss_node_b = part.node_b;
    } else {
      part.loss_ohms = static_cast<float>(omega * value / *q);
      part.loss_node_a = next_free_node++;
      part.loss_node_b = part.node_b;
      part.node_b = part.loss_node_a;
    }
  }

  RealisedPart& load = ladder.rows[n + 1];
  load.nominal = load.value = elements[n + 1][column];
  load.node_a = output_node;
  load.node_b = kGround;
  return ladder;
}

std::string RealisedPartName(const RealisedLadder& ladder, int row) {
  if (row == 0) return "RGEN";
  if (row == ladder.order + 1) return "RLOAD";
  const char letter = ladder.rows[row].kind == ElementKind::kCapacitor ? 'C' : 'L';
  return letter + std::to_string(row);
}

std::string LossResistorName(const RealisedLadder& ladder, int row) {
  return "R" + RealisedPartName(ladder, row);
}

Network BuildRealisedNetwork(const RealisedLadder& ladder) {
  Network network;
  network.source_node = kSourceNode;
  network.source_resistor = 0;
  const int load_row = ladder.order + 1;
  for (int row = 0; row <= load_row; ++row) {
    const RealisedPart& part = ladder.rows[row];
    if (row == load_row) network.load = network.elements.size();
    network.elements.push_back({RealisedPartName(ladder, row), part.kind, part.node_a, part.node_b,
                                static_cast<double>(part.value)});
    if (part.loss_ohms != 0.0f) {
      network.elements.push_back({LossResistorName(ladder, row), ElementKind::kResistor,
                                  part.loss_node_a, part.loss_node_b,
                                  static_cast<double>(part.loss_ohms)});
    }
  }
  return network;
}

}  // namespace zd
