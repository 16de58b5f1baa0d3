// A linear network of resistors, capacitors and inductors between numbered
// nodes (0 is ground), driven by a current source in parallel with a source
// resistor and terminated in a load resistor: what the response analysis
// solves. Built from a design's element table or read from a deck.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zd {

enum class ElementKind { kResistor, kCapacitor, kInductor };

struct NetworkElement {
  std::string name;  // as in a deck: "RGEN", "C1", "L2", "RLOAD", ...
  ElementKind kind = ElementKind::kResistor;
  int node_a = 0;
  int node_b = 0;
  double value = 0.0;  // ohms, farads, henries
};

struct Network {
  std::vector<NetworkElement> elements;
  // The current source drives this node against ground: into it, or out of
  // it when the source is turned the other way (which turns the phase of
  // the output by 180 degrees and changes nothing else).
  int source_node = 1;
  bool source_reversed = false;
  // Indices into elements: the resistor across the source (its value is the
  // source resistance the match is measured against) and the load resistor.
  std::size_t source_resistor = 0;
  std::size_t load = 0;
  int NodeCount() const;  // the highest node number + 1
};

}  // namespace zd
