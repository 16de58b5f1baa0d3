// The realised ladder: without a choice it is the deck's ladder, parts take
// the series of their kind, and the Q losses have the resistances of an
// unloaded Q at the cutoff, on nodes of their own where they are in series.
#include "filter/realised_ladder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

#include "deck/netlist_labels_builder.h"
#include "filter/denormalized_ladder.h"
#include "filter/ladder_network.h"
#include "support/prototype_tables.h"

namespace zd {
namespace {

using testing::ButterworthTable;
using testing::TchebychevTable;

constexpr LadderForm kShunt = LadderForm::kShuntCapacitorInput;
constexpr LadderForm kSeries = LadderForm::kSeriesInductorInput;

ElementTable Elements(const PrototypeTable& g, FilterOrder n, float rs = 50.0f, float fc = 1e6f) {
  ElementTable e{};
  DenormalizeLadder(rs, fc, n, g, e);
  return e;
}

std::pair<int, int> Nodes(const std::string& pair) {
  std::istringstream in(pair);
  int a = -1, b = -1;
  in >> a >> b;
  return {a, b};
}

// Names, nodes and values of the unchanged ladder are those its deck lists.
TEST(RealiseLadder, WithoutAChoiceItIsTheDecksLadder) {
  for (bool tchebychev : {false, true}) {
    for (FilterOrder n = 1; n <= kMaximumOrder; ++n) {
      const ElementTable e =
          Elements(tchebychev ? TchebychevTable(n, 0.5f) : ButterworthTable(n), n);
      NetlistLabels labels;
      BuildNetlistLabels(n, labels);
      for (LadderForm form : {kShunt, kSeries}) {
        const RealisedLadder ladder = RealiseLadder(e, n, form, 1e6f, {});
        const int name_column = form == kShunt ? 1 : 2;
        const int node_column = form == kShunt ? 0 : 3;
        for (int row = 0; row <= n + 1; ++row) {
          SCOPED_TRACE("n = " + std::to_string(n) + ", row " + std::to_string(row));
          const RealisedPart& p = ladder.rows[row];
          EXPECT_EQ(RealisedPartName(ladder, row), labels[row][name_column]);
          const auto [a, b] = Nodes(labels[row][node_column]);
          // The series form's pairs list the ground first for the load.
          EXPECT_EQ(std::minmax(p.node_a, p.node_b), std::minmax(a, b));
          EXPECT_EQ(p.value, e[row][ElementColumn(form)]);
          EXPECT_EQ(p.nominal, p.value);
          EXPECT_FALSE(p.standard);
          EXPECT_EQ(p.loss_ohms, 0.0f);
        }
        const Network network = BuildRealisedNetwork(ladder);
        EXPECT_EQ(network.elements.size(), static_cast<std::size_t>(n + 2));
        EXPECT_EQ(network.elements[network.load].name, "RLOAD");
        EXPECT_EQ(network.elements[network.source_resistor].name, "RGEN");
      }
    }
  }
}

// Without a choice the realised network is the network the response of a
// nominal design solves, element for element.
TEST(RealiseLadder, WithoutAChoiceItsNetworkIsTheLaddersNetwork) {
  for (FilterOrder n = 1; n <= kMaximumOrder; ++n) {
    const ElementTable e = Elements(TchebychevTable(n, 1.0f), n);
    for (LadderForm form : {kShunt, kSeries}) {
      const Network realised = BuildRealisedNetwork(RealiseLadder(e, n, form, 1e6f, {}));
      const Network ladder = BuildLadderNetwork(e, n, form);
      ASSERT_EQ(realised.elements.size(), ladder.elements.size());
      for (std::size_t i = 0; i < ladder.elements.size(); ++i) {
        const NetworkElement& a = realised.elements[i];
        const NetworkElement& b = ladder.elements[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(std::minmax(a.node_a, a.node_b), std::minmax(b.node_a, b.node_b)) << a.name;
        EXPECT_EQ(a.value, b.value) << a.name;
      }
      EXPECT_EQ(realised.source_node, ladder.source_node);
      EXPECT_EQ(realised.source_resistor, ladder.source_resistor);
      EXPECT_EQ(realised.load, ladder.load);
    }
  }
}

// Butterworth, order 3, 50 ohm, 1 MHz, shunt-capacitor input: C1 = C3 =
// 3.183099 nF and L2 = 15.91549 uH. In E12 the capacitors are 3.3 nF
// (+3.6726 %); in E6 the inductor is 15 uH (-5.7522 %).
TEST(RealiseLadder, EachKindTakesItsOwnSeries) {
  const ElementTable e = Elements(ButterworthTable(3), 3);
  const RealisedLadder both = RealiseLadder(
      e, 3, kShunt, 1e6f, {.capacitor_series = ESeries::kE12, .inductor_series = ESeries::kE6});
  for (int row : {1, 3}) {
    EXPECT_EQ(both.rows[row].value, 3.3e-9f);
    EXPECT_NEAR(both.rows[row].error_percent, 3.6726, 1e-3);
    EXPECT_TRUE(both.rows[row].standard);
  }
  EXPECT_EQ(both.rows[2].value, 15e-6f);
  EXPECT_NEAR(both.rows[2].error_percent, -5.7522, 1e-3);
  EXPECT_EQ(both.rows[0].value, 50.0f);
  EXPECT_EQ(both.rows[4].value, 50.0f);
  EXPECT_FALSE(both.rows[0].standard);

  const RealisedLadder capacitors_only =
      RealiseLadder(e, 3, kShunt, 1e6f, {.capacitor_series = ESeries::kE12});
  EXPECT_EQ(capacitors_only.rows[1].value, 3.3e-9f);
  EXPECT_EQ(capacitors_only.rows[2].value, e[2][1]);
  EXPECT_FALSE(capacitors_only.rows[2].standard);
  EXPECT_EQ(capacitors_only.rows[2].error_percent, 0.0f);

  // The series form has the inductors at the odd positions.
  const RealisedLadder inductors_only =
      RealiseLadder(e, 3, kSeries, 1e6f, {.inductor_series = ESeries::kE12});
  EXPECT_EQ(inductors_only.rows[1].value, 8.2e-6f);  // 7.957747 uH
  EXPECT_EQ(inductors_only.rows[2].value, e[2][2]);
}

// An inductor of unloaded Q at w = 2 pi fc is L in series with w L / Q, a
// capacitor C in parallel with Q / (w C), computed from the value bought.
TEST(RealiseLadder, LossResistorsHaveTheUnloadedQAtTheCutoff) {
  const double fc = 7.3e6;
  const double w = 2 * std::numbers::pi * fc;
  for (FilterOrder n : {1, 2, 5, 13}) {
    const ElementTable e = Elements(TchebychevTable(n, 0.1f), n, 50.0f, float(fc));
    for (LadderForm form : {kShunt, kSeries}) {
      for (const PartChoice& choice : {PartChoice{.inductor_q = 80.0f, .capacitor_q = 400.0f},
                                       PartChoice{.capacitor_series = ESeries::kE24,
                                       .inductor_series = ESeries::kE12,
                                       .inductor_q = 150.0f,
                                       .capacitor_q = 1000.0f}}) {
        const RealisedLadder ladder = RealiseLadder(e, n, form, float(fc), choice);
        for (int k = 1; k <= n; ++k) {
          SCOPED_TRACE("n = " + std::to_string(n) + ", k = " + std::to_string(k));
          const RealisedPart& p = ladder.rows[k];
          const double expected = p.kind == ElementKind::kInductor
                                      ? w * p.value / *choice.inductor_q
                                      : *choice.capacitor_q / (w * p.value);
          EXPECT_NEAR(p.loss_ohms, expected, 2e-7 * expected);
        }
        EXPECT_EQ(ladder.rows[0].loss_ohms, 0.0f);
        EXPECT_EQ(ladder.rows[n + 1].loss_ohms, 0.0f);
      }
    }
  }
  // Q of one kind only leaves the other lossless.
  const ElementTable e = Elements(ButterworthTable(4), 4);
  const RealisedLadder l_only = RealiseLadder(e, 4, kShunt, 1e6f, {.inductor_q = 50.0f});
  EXPECT_EQ(l_only.rows[1].loss_ohms, 0.0f);
  EXPECT_GT(l_only.rows[2].loss_ohms, 0.0f);
}

// A capacitor's resistor lies across it; an inductor's takes a node of its
// own after the output node that joins only the two of them, and the rest of
// the ladder stays as it was.
TEST(RealiseLadder, SeriesLossResistorsGetNodesOfTheirOwn) {
  for (FilterOrder n : {1, 4, 7, 13}) {
    const ElementTable e = Elements(ButterworthTable(n), n);
    for (LadderForm form : {kShunt, kSeries}) {
      SCOPED_TRACE("n = " + std::to_string(n));
      const RealisedLadder plain = RealiseLadder(e, n, form, 1e6f, {});
      const RealisedLadder lossy =
          RealiseLadder(e, n, form, 1e6f, {.inductor_q = 100.0f, .capacitor_q = 300.0f});
      const int output = lossy.rows[n + 1].node_a;
      int inductors = 0;
      for (int k = 1; k <= n; ++k) {
        const RealisedPart& p = lossy.rows[k];
        const RealisedPart& q = plain.rows[k];
        EXPECT_EQ(p.node_a, q.node_a);
        if (p.kind == ElementKind::kCapacitor) {
          EXPECT_EQ(p.node_b, q.node_b);
          EXPECT_EQ(p.loss_node_a, p.node_a);
          EXPECT_EQ(p.loss_node_b, p.node_b);
        } else {
          ++inductors;
          EXPECT_EQ(p.node_b, output + inductors);
          EXPECT_EQ(p.loss_node_a, p.node_b);
          EXPECT_EQ(p.loss_node_b, q.node_b);
        }
      }
      const Network network = BuildRealisedNetwork(lossy);
      EXPECT_EQ(network.NodeCount(), output + inductors + 1);
      std::map<int, int> ends;
      for (const NetworkElement& x : network.elements) {
        ++ends[x.node_a];
        ++ends[x.node_b];
      }
      for (int node = output + 1; node <= output + inductors; ++node) EXPECT_EQ(ends[node], 2);
      EXPECT_EQ(network.elements.size(), static_cast<std::size_t>(2 * n + 2));
      EXPECT_EQ(network.elements[network.load].name, "RLOAD");
      EXPECT_EQ(network.elements[network.load].node_a, output);
    }
  }
}

TEST(RealiseLadder, LossResistorsAreNamedForTheirParts) {
  const ElementTable e = Elements(ButterworthTable(3), 3);
  const RealisedLadder ladder =
      RealiseLadder(e, 3, kSeries, 1e6f, {.inductor_q = 100.0f, .capacitor_q = 300.0f});
  const Network network = BuildRealisedNetwork(ladder);
  std::vector<std::string> names;
  for (const NetworkElement& x : network.elements) names.push_back(x.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"RGEN", "L1", "RL1", "C2", "RC2", "L3", "RL3", "RLOAD"}));
}

}  // namespace
}  // namespace zd
