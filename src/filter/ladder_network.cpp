// A design's element table as a network of named, numbered elements.
#include "filter/ladder_network.h"

#include <string>

namespace zd {
namespace {

constexpr int kGround = 0;
constexpr int kSourceNode = 1;

// Position k of a ladder: a shunt element from a node to ground or a series
// element from that node to the next one.
NetworkElement Position(int k, bool shunt, int node, double value) {
  NetworkElement e;
  e.kind = shunt ? ElementKind::kCapacitor : ElementKind::kInductor;
  e.name = (shunt ? "C" : "L") + std::to_string(k);
  e.node_a = node;
  e.node_b = shunt ? kGround : node + 1;
  e.value = value;
  return e;
}

}  // namespace

int LadderOutputNode(FilterOrder n, LadderForm form) {
  return form == LadderForm::kShuntCapacitorInput ? n / 2 + 1 : (n + 1) / 2 + 1;
}

Network BuildLadderNetwork(const ElementTable& elements, FilterOrder n, LadderForm form) {
  const int column = ElementColumn(form);
  const bool shunt_first = form == LadderForm::kShuntCapacitorInput;
  Network network;
  network.source_node = kSourceNode;
  network.elements.push_back({"RGEN", ElementKind::kResistor, kSourceNode, kGround,
                              static_cast<double>(elements[0][column])});
  // Each series element moves the ladder on by one node; the shunt elements
  // hang from the node reached so far.
  int node = kSourceNode;
  for (int k = 1; k <= n; ++k) {
    const bool shunt = (k % 2 == 1) == shunt_first;
    network.elements.push_back(Position(k, shunt, node, static_cast<double>(elements[k][column])));
    if (!shunt) ++node;
  }
  network.source_resistor = 0;
  network.load = network.elements.size();
  network.elements.push_back({"RLOAD", ElementKind::kResistor, LadderOutputNode(n, form), kGround,
                              static_cast<double>(elements[n + 1][column])});
  return network;
}

}  // namespace zd
