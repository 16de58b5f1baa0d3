// A symbolic elimination in minimum-degree order, with the fill it makes.
#include "filter/elimination_cost.h"

#include <functional>
#include <queue>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zd {
namespace {

constexpr int kGround = 0;

}  // namespace

double EliminationCost(const Network& network, double limit) {
  const int count = network.NodeCount();
  std::vector<std::unordered_set<int>> neighbours(static_cast<std::size_t>(count));
  for (const NetworkElement& e : network.elements) {
    if (e.node_a == e.node_b || e.node_a == kGround || e.node_b == kGround) continue;
    neighbours[e.node_a].insert(e.node_b);
    neighbours[e.node_b].insert(e.node_a);
  }
  // The lowest degree first; an entry whose degree has changed since it
  // was queued is passed over.
  using Entry = std::pair<std::size_t, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  for (int node = 1; node < count; ++node) queue.push({neighbours[node].size(), node});
  std::vector<bool> eliminated(static_cast<std::size_t>(count), false);
  double cost = 0.0;
  while (!queue.empty() && cost <= limit) {
    const auto [degree, node] = queue.top();
    queue.pop();
    if (eliminated[node] || degree != neighbours[node].size()) continue;
    eliminated[node] = true;
    const double d = static_cast<double>(degree) + 1.0;  // with the pivot itself
    cost += d * d;
    const std::vector<int> joined(neighbours[node].begin(), neighbours[node].end());
    for (int a : joined) neighbours[a].erase(node);
    // Eliminating a node joins all of its neighbours to each other.
    for (std::size_t i = 0; i < joined.size() && cost <= limit; ++i) {
      for (std::size_t j = i + 1; j < joined.size(); ++j) {
        if (neighbours[joined[i]].insert(joined[j]).second) neighbours[joined[j]].insert(joined[i]);
      }
    }
    for (int a : joined) queue.push({neighbours[a].size(), a});
    neighbours[node].clear();
  }
  return cost;
}

}  // namespace zd
