// The groups of nodes cut off from ground, by union-find over the elements.
#include "filter/network_connectivity.h"

#include <numeric>

namespace zd {
namespace {

constexpr int kGround = 0;

class DisjointSets {
 public:
  explicit DisjointSets(int count) : parent_(static_cast<std::size_t>(count)) {
    std::iota(parent_.begin(), parent_.end(), 0);
  }
  int Root(int node) {
    // Path halving keeps the trees shallow without recursion.
    while (parent_[node] != node) {
      parent_[node] = parent_[parent_[node]];
      node = parent_[node];
    }
    return node;
  }
  // The lower root stays the root, so ground (0) roots the grounded set.
  void Join(int a, int b) {
    a = Root(a);
    b = Root(b);
    if (a == b) return;
    if (a < b) {
      parent_[b] = a;
    } else {
      parent_[a] = b;
    }
  }

 private:
  std::vector<int> parent_;
};

}  // namespace

std::vector<std::vector<int>> FloatingNodeGroups(const Network& network) {
  const int count = network.NodeCount();
  DisjointSets sets(count);
  std::vector<bool> touched(static_cast<std::size_t>(count), false);
  for (const NetworkElement& e : network.elements) {
    touched[e.node_a] = touched[e.node_b] = true;
    sets.Join(e.node_a, e.node_b);
  }
  // The group of each root, numbered in the order its lowest node comes.
  std::vector<int> group_of_root(static_cast<std::size_t>(count), -1);
  std::vector<std::vector<int>> groups;
  for (int node = 1; node < count; ++node) {
    if (!touched[node]) continue;
    const int root = sets.Root(node);
    if (root == kGround) continue;
    if (group_of_root[root] < 0) {
      group_of_root[root] = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    groups[group_of_root[root]].push_back(node);
  }
  return groups;
}

}  // namespace zd
