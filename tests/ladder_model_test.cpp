// The ladder model: a low-pass design through it is the design table's
// network element for element (nominal and realised), the arms of the other
// bands are the resonators of the transforms with their nodes along the
// ladder, elliptic traps become the four-element arms, and the double
// prototype values are the published ones.
#include "filter/ladder_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "filter/band_transform.h"
#include "filter/ladder_analysis.h"
#include "filter/ladder_design.h"
#include "filter/prototype_values.h"
#include "filter/realised_ladder.h"
#include "filter/realised_model_ladder.h"
#include "support/design_network.h"

namespace zd {
namespace {

using enum BandKind;
constexpr LadderForm kShunt = LadderForm::kShuntCapacitorInput;
constexpr LadderForm kSeries = LadderForm::kSeriesInductorInput;

void ExpectSameNetwork(const Network& expected, const Network& actual, const std::string& label) {
  ASSERT_EQ(actual.elements.size(), expected.elements.size()) << label;
  for (std::size_t i = 0; i < expected.elements.size(); ++i) {
    const NetworkElement& e = expected.elements[i];
    const NetworkElement& a = actual.elements[i];
    EXPECT_EQ(a.name, e.name) << label << " element " << i;
    EXPECT_EQ(a.kind, e.kind) << label << " " << e.name;
    EXPECT_EQ(a.node_a, e.node_a) << label << " " << e.name;
    EXPECT_EQ(a.node_b, e.node_b) << label << " " << e.name;
    // The very same double: the stored single, widened.
    EXPECT_EQ(a.value, e.value) << label << " " << e.name;
  }
  EXPECT_EQ(actual.source_node, expected.source_node) << label;
  EXPECT_EQ(actual.source_reversed, expected.source_reversed) << label;
  EXPECT_EQ(actual.source_resistor, expected.source_resistor) << label;
  EXPECT_EQ(actual.load, expected.load) << label;
}

std::vector<testing::DesignCase> LowPassDesigns() {
  std::vector<testing::DesignCase> cases;
  for (LadderForm form : {kShunt, kSeries}) {
    for (FilterOrder n = kMinimumOrder; n <= kMaximumOrder; ++n) {
      cases.push_back({FilterFamily::kButterworth, n, 0.0f, form, 50.0f, 1e6f});
      for (float ripple : {0.01f, 0.1f, 0.5f, 1.0f, 3.0f}) {
        cases.push_back({FilterFamily::kTchebychev, n, ripple, form, 75.0f, 455e3f});
      }
    }
  }
  return cases;
}

LadderDesign ModelDesign(const testing::DesignCase& c) {
  return {c.family, c.order, c.ripple_db, c.form, c.rs, LowPassBand(c.fc)};
}

std::string Label(const testing::DesignCase& c) {
  return std::string(c.family == FilterFamily::kButterworth ? "B" : "T") + std::to_string(c.order) +
         " ripple " + std::to_string(c.ripple_db) + (c.form == kShunt ? " shunt" : " series");
}

TEST(LadderModel, LowPassNetworkIsTheDesignTablesNetwork) {
  for (const testing::DesignCase& c : LowPassDesigns()) {
    ExpectSameNetwork(testing::DesignNetwork(c), BuildModelNetwork(DesignLadder(ModelDesign(c))),
                      Label(c));
  }
}

TEST(LadderModel, RealisedLowPassIsTheRealisedLadder) {
  PartChoice standard_only;
  standard_only.capacitor_series = ESeries::kE12;
  standard_only.inductor_series = ESeries::kE6;
  PartChoice lossy_only;
  lossy_only.inductor_q = 37.0f;
  lossy_only.capacitor_q = 410.0f;
  PartChoice both = standard_only;
  both.inductor_q = 120.0f;
  both.capacitor_q = 600.0f;
  PartChoice inductors_only;
  inductors_only.inductor_series = ESeries::kE96;
  inductors_only.inductor_q = 55.0f;
  for (const PartChoice& choice : {standard_only, lossy_only, both, inductors_only}) {
    for (const testing::DesignCase& c : LowPassDesigns()) {
      const RealisedLadder table =
          RealiseLadder(testing::DesignElements(c), c.order, c.form, c.fc, choice);
      const Ladder model = RealiseModelLadder(DesignLadder(ModelDesign(c)), choice, c.fc);
      ExpectSameNetwork(BuildRealisedNetwork(table), BuildModelNetwork(model), Label(c));
    }
  }
}

double ResonanceHz(const LadderElement& l, const LadderElement& c) {
  return 1.0 / (2.0 * std::numbers::pi * std::sqrt(l.value * c.value));
}

struct Wiring {
  std::string name;
  int a;
  int b;
};

void ExpectWiring(const Network& network, const std::vector<Wiring>& expected,
                  const std::string& label) {
  ASSERT_EQ(network.elements.size(), expected.size()) << label;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(network.elements[i].name, expected[i].name) << label;
    EXPECT_EQ(network.elements[i].node_a, expected[i].a) << label << " " << expected[i].name;
    EXPECT_EQ(network.elements[i].node_b, expected[i].b) << label << " " << expected[i].name;
  }
  EXPECT_EQ(network.load, expected.size() - 1) << label;
}

// Band-pass: a shunt C becomes a parallel LC to ground, a series L a series
// LC; band-stop the other way round; the nodes inside a series LC take the
// next number along the ladder.
TEST(LadderModel, TwoEdgeArmsAreResonatorsAtTheCentre) {
  const double f0 = 10.7e6;
  const FilterBand pass = BandFromCentre(kBandPass, f0, 200e3);
  const FilterBand stop = BandFromCentre(kBandStop, f0, 200e3);
  const struct {
    FilterBand band;
    LadderForm form;
    std::vector<ArmShape> shapes;
    std::vector<Wiring> wiring;
  } cases[] = {
      {pass,
       kShunt,
       {ArmShape::kParallelLC, ArmShape::kSeriesLC, ArmShape::kParallelLC},
       {{"RGEN", 1, 0},
        {"L1", 1, 0},
        {"C1", 1, 0},
        {"L2", 1, 2},
        {"C2", 2, 3},
        {"L3", 3, 0},
        {"C3", 3, 0},
        {"RLOAD", 3, 0}}},
      {pass,
       kSeries,
       {ArmShape::kSeriesLC, ArmShape::kParallelLC, ArmShape::kSeriesLC},
       {{"RGEN", 1, 0},
        {"L1", 1, 2},
        {"C1", 2, 3},
        {"L2", 3, 0},
        {"C2", 3, 0},
        {"L3", 3, 4},
        {"C3", 4, 5},
        {"RLOAD", 5, 0}}},
      {stop,
       kShunt,
       {ArmShape::kSeriesLC, ArmShape::kParallelLC, ArmShape::kSeriesLC},
       {{"RGEN", 1, 0},
        {"L1", 1, 2},
        {"C1", 2, 0},
        {"L2", 1, 3},
        {"C2", 1, 3},
        {"L3", 3, 4},
        {"C3", 4, 0},
        {"RLOAD", 3, 0}}},
      {stop,
       kSeries,
       {ArmShape::kParallelLC, ArmShape::kSeriesLC, ArmShape::kParallelLC},
       {{"RGEN", 1, 0},
        {"L1", 1, 2},
        {"C1", 1, 2},
        {"L2", 2, 3},
        {"C2", 3, 0},
        {"L3", 2, 4},
        {"C3", 2, 4},
        {"RLOAD", 4, 0}}},
  };
  for (const auto& c : cases) {
    const Ladder ladder = DesignLadder({FilterFamily::kButterworth, 3, 0.0, c.form, 50.0, c.band});
    const std::string label = std::string(c.band.kind == kBandPass ? "band-pass" : "band-stop") +
                              (c.form == kShunt ? " shunt-first" : " series-first");
    ASSERT_EQ(ladder.arms.size(), c.shapes.size()) << label;
    for (std::size_t k = 0; k < c.shapes.size(); ++k) {
      const LadderArm& arm = ladder.arms[k];
      EXPECT_EQ(arm.shape, c.shapes[k]) << label << " arm " << k + 1;
      ASSERT_EQ(arm.elements.size(), 2u);
      EXPECT_NEAR(ResonanceHz(arm.elements[0], arm.elements[1]), f0, f0 * 1e-12) << label;
      for (const LadderElement& e : arm.elements) {
        EXPECT_EQ(e.role.prototype_element, static_cast<int>(k) + 1) << label;
        EXPECT_EQ(e.role.part, arm.shape == ArmShape::kSeriesLC ? ArmPart::kSeriesResonator
                                                                : ArmPart::kParallelResonator)
            << label;
      }
    }
    EXPECT_EQ(ModelOutputNode(ladder), c.wiring.back().a) << label;
    ExpectWiring(BuildModelNetwork(ladder), c.wiring, label);
  }
}

// A normalised ladder with the traps of an elliptic prototype: a parallel LC
// in a series arm and a series LC in a shunt arm. The values are any.
Ladder TrapLadder() {
  Ladder ladder;
  ladder.source_resistance = 1.0;
  ladder.load_resistance = 1.0;
  const auto element = MakeLadderElement;
  using enum ElementKind;
  ladder.arms = {
      {ArmPlacement::kShunt, ArmShape::kCapacitor, {element(kCapacitor, 0.9, 1, ArmPart::kWhole)}},
      {ArmPlacement::kSeries,
       ArmShape::kParallelLC,
       {element(kInductor, 1.1, 2, ArmPart::kParallelResonator),
        element(kCapacitor, 0.2, 2, ArmPart::kParallelResonator)}},
      {ArmPlacement::kShunt,
       ArmShape::kSeriesLC,
       {element(kInductor, 0.3, 3, ArmPart::kSeriesResonator),
        element(kCapacitor, 1.3, 3, ArmPart::kSeriesResonator)}},
      {ArmPlacement::kSeries, ArmShape::kInductor, {element(kInductor, 0.8, 4, ArmPart::kWhole)}},
  };
  NameLadderElements(ladder);
  return ladder;
}

// The transform's defining property: at f the band's ladder behaves as the
// normalised one at W = (f^2 - f0^2) / (f bw) (band-pass), its reciprocal
// negated (band-stop), -fc/f (high-pass); a lossless ladder's gain is even
// in W. Solved here by the nodal analysis of the band's network, which
// checks the wiring of the four-element arms too.
TEST(LadderModel, TrapsBecomeFourElementArmsThatKeepTheResponse) {
  const Ladder normalised = TrapLadder();
  const double rs = 75.0;
  const FilterBand bands[] = {BandFromEdges(kBandPass, 2e6, 3e6),
                              BandFromEdges(kBandStop, 2e6, 3e6), HighPassBand(2.5e6)};
  for (const FilterBand& band : bands) {
    const Ladder ladder = TransformLadder(normalised, band, rs);
    if (IsTwoEdgeBand(band.kind)) {
      EXPECT_EQ(ladder.arms[1].shape, ArmShape::kSeriesLCInParallelWithParallelLC);
      EXPECT_EQ(ladder.arms[2].shape, ArmShape::kSeriesLCInSeriesWithParallelLC);
      std::vector<std::string> names;
      for (const LadderElement& e : ladder.arms[1].elements) names.push_back(e.name);
      EXPECT_EQ(names, (std::vector<std::string>{"L2A", "C2A", "L2B", "C2B"}));
    } else {
      EXPECT_EQ(ladder.arms[1].shape, ArmShape::kParallelLC);
      EXPECT_EQ(ladder.arms[2].shape, ArmShape::kSeriesLC);
    }
    ResponseAnalyzer nodal(BuildModelNetwork(ladder));
    for (double f : {0.3e6, 1.7e6, 2.2e6, 2.6e6, 2.9e6, 3.4e6, 9e6}) {
      const double f0_squared = band.lower_hz * band.upper_hz;
      const double bw = band.upper_hz - band.lower_hz;
      const double w = band.kind == kHighPass   ? band.cutoff_hz / f
                       : band.kind == kBandPass ? std::abs(f * f - f0_squared) / (f * bw)
                                                : std::abs(f * bw / (f0_squared - f * f));
      const double expected = AnalyzeLadderAt(normalised, w / (2.0 * std::numbers::pi)).gain_db;
      EXPECT_NEAR(nodal.At(f).gain_db, expected, 1e-9) << "at " << f;
      EXPECT_NEAR(AnalyzeLadderAt(ladder, f).gain_db, expected, 1e-9) << "at " << f;
    }
  }
}

// Matthaei, Young and Jones, tables 4.05-1 and 4.05-2(a); the even-order
// Tchebychev load is the reciprocal of the table's g(n+1), the load of the
// shunt-first ladder.
TEST(PrototypeValues, ArePublishedTablesValues) {
  const struct {
    FilterFamily family;
    FilterOrder n;
    double ripple_db;
    std::vector<double> g;
  } cases[] = {
      {FilterFamily::kButterworth, 5, 0.0, {1.0, 0.6180, 1.6180, 2.0000, 1.6180, 0.6180, 1.0}},
      {FilterFamily::kTchebychev, 3, 0.5, {1.0, 1.5963, 1.0967, 1.5963, 1.0}},
      {FilterFamily::kTchebychev, 4, 0.5, {1.0, 1.6703, 1.1926, 2.3661, 0.8419, 1.0 / 1.9841}},
      {FilterFamily::kTchebychev, 5, 0.1, {1.0, 1.1468, 1.3712, 1.9750, 1.3712, 1.1468, 1.0}},
  };
  constexpr double kTableDigits = 0.6e-4;
  for (const auto& c : cases) {
    const std::vector<double> g = PrototypeValues(c.family, c.n, c.ripple_db);
    ASSERT_EQ(g.size(), c.g.size());
    for (std::size_t k = 0; k < g.size(); ++k) {
      EXPECT_NEAR(g[k], c.g[k], kTableDigits * c.g[k]) << "n=" << c.n << " g" << k;
    }
  }
}

TEST(FilterBand, CentreAndWidthGiveTheEdges) {
  for (const auto& [f0, bw] : {std::pair{14.2e6, 500e3}, {1e3, 9e3}, {455e3, 6e3}}) {
    const FilterBand band = BandFromCentre(kBandPass, f0, bw);
    EXPECT_NEAR(std::sqrt(band.lower_hz * band.upper_hz), f0, f0 * 1e-15);
    EXPECT_NEAR(band.upper_hz - band.lower_hz, bw, bw * 1e-12);
    EXPECT_GT(band.lower_hz, 0.0);
    EXPECT_NEAR(PrototypeFrequency(band, band.lower_hz), 1.0, 1e-12);
    EXPECT_NEAR(PrototypeFrequency(band, band.upper_hz), 1.0, 1e-12);
  }
}

}  // namespace
}  // namespace zd
