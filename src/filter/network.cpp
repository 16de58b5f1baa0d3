// The node count of a network.
#include "filter/network.h"

#include <algorithm>

namespace zd {

int Network::NodeCount() const {
  int highest = source_node;
  for (const NetworkElement& e : elements) highest = std::max({highest, e.node_a, e.node_b});
  return highest + 1;
}

}  // namespace zd
