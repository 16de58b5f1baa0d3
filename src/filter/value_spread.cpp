// The spread of a network's resistances and time constants.
#include "filter/value_spread.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "filter/nodal_system.h"

namespace zd {
namespace {

struct Scale {
  double log_value;
  std::size_t element;
};

// The extreme of a group beyond the spread that is farther, on a
// logarithmic scale, from the group's median.
std::optional<std::size_t> Outlier(std::vector<Scale> group) {
  if (group.size() < 2) return std::nullopt;
  std::sort(group.begin(), group.end(),
            [](const Scale& a, const Scale& b) { return a.log_value < b.log_value; });
  const Scale& low = group.front();
  const Scale& high = group.back();
  if (high.log_value - low.log_value <= std::log10(kLargestValueSpread)) return std::nullopt;
  const double median = group[group.size() / 2].log_value;
  return median - low.log_value > high.log_value - median ? low.element : high.element;
}

}  // namespace

std::optional<std::size_t> ElementBeyondValueSpread(const Network& network) {
  if (NodalSystem(network).IsTridiagonal()) return std::nullopt;
  const double rs = network.elements[network.source_resistor].value;
  std::vector<Scale> resistances;
  std::vector<Scale> time_constants;
  for (std::size_t i = 0; i < network.elements.size(); ++i) {
    const NetworkElement& e = network.elements[i];
    if (e.node_a == e.node_b) continue;  // carries no current
    switch (e.kind) {
      case ElementKind::kResistor:
        resistances.push_back({std::log10(e.value), i});
        break;
      case ElementKind::kCapacitor:
        time_constants.push_back({std::log10(e.value) + std::log10(rs), i});
        break;
      case ElementKind::kInductor:
        time_constants.push_back({std::log10(e.value) - std::log10(rs), i});
        break;
    }
  }
  if (const std::optional<std::size_t> r = Outlier(std::move(resistances))) return r;
  return Outlier(std::move(time_constants));
}

}  // namespace zd
