// The cost of factorising a network that is no chain, against the counts of
// networks whose elimination is known in closed form; and the bound a deck
// is held to.
#include "filter/elimination_cost.h"

#include <gtest/gtest.h>

#include <string>

#include "deck/deck_reader.h"

namespace zd {
namespace {

// Every pair of nodes 1..n joined by a resistor, and each node by a
// capacitor to ground.
Network CompleteMesh(int n) {
  Network network;
  for (int a = 1; a <= n; ++a) {
    network.elements.push_back({"C" + std::to_string(a), ElementKind::kCapacitor, a, 0, 1e-9});
    for (int b = a + 1; b <= n; ++b) {
      network.elements.push_back({"R", ElementKind::kResistor, a, b, 1.0});
    }
  }
  return network;
}

// A complete mesh stays complete as it is eliminated: the k-th node from
// the end is joined to k - 1 others, so the cost is 1^2 + ... + n^2. A star
// loses its arms first, each joined to the hub alone, then the hub: 4 m + 1.
TEST(EliminationCost, ClosedFormsOfAMeshAndAStar) {
  for (int n : {1, 2, 7, 60}) {
    EXPECT_DOUBLE_EQ(EliminationCost(CompleteMesh(n)), n * (n + 1.0) * (2.0 * n + 1.0) / 6.0) << n;
  }
  for (int arms : {1, 5, 3000}) {
    Network star;
    for (int k = 0; k < arms; ++k) {
      star.elements.push_back({"R", ElementKind::kResistor, 1, k + 2, 1.0});
      star.elements.push_back({"C", ElementKind::kCapacitor, k + 2, 0, 1e-9});
    }
    EXPECT_DOUBLE_EQ(EliminationCost(star), 4.0 * arms + 1.0) << arms;
  }
  // Past the limit the count stops early, somewhere above it.
  EXPECT_GT(EliminationCost(CompleteMesh(300), 1e5), 1e5);
}

// A deck of a complete mesh of 200 nodes costs 2.7e6 and is refused naming
// the bound; one of 150 (1.1e6) is read.
TEST(EliminationCost, ADeckTooCloselyMeshedIsRefused) {
  const auto deck = [](int n) {
    std::string text = "mesh\nRGEN 1 0 50\nRLOAD 2 0 50\nIGEN 0 1 AC 1\n";
    for (int a = 1; a <= n; ++a) {
      text += "C" + std::to_string(a) + " " + std::to_string(a) + " 0 1n\n";
      for (int b = a + 1; b <= n; ++b) {
        text += "R" + std::to_string(a) + "_" + std::to_string(b) + " " + std::to_string(a) + " " +
                std::to_string(b) + " 1k\n";
      }
    }
    return text;
  };
  const DeckReading meshed = ReadDeck(deck(200));
  const auto* refusal = std::get_if<DeckRefusal>(&meshed);
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->reason,
            "the network is too closely meshed: solving it would take more than 2e6 operations a "
            "frequency, the most a deck may ask for");
  EXPECT_TRUE(std::holds_alternative<DeckContents>(ReadDeck(deck(150))));
}

}  // namespace
}  // namespace zd
