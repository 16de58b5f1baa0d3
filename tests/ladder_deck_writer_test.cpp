// Decks of the ladder model: a low-pass deck is the design table's deck byte
// for byte, nominal and realised; a band deck's comment lines and cards carry
// the band's numbers, and its element lines read back as the model's network
// exactly.
#include "deck/ladder_deck_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "deck/realised_deck_writer.h"
#include "filter/band_transform.h"
#include "filter/ladder_design.h"
#include "filter/realised_model_ladder.h"
#include "support/design_deck.h"
#include "support/screen_assertions.h"
#include "support/string_target.h"

namespace zd {
namespace {

using enum BandKind;
using testing::StringTarget;
constexpr LadderForm kShunt = LadderForm::kShuntCapacitorInput;
constexpr LadderForm kSeries = LadderForm::kSeriesInductorInput;

std::string Deck(const LadderDesign& d, float ripple, const Ladder& ladder,
                 const PartChoice& choice = {}) {
  StringTarget target;
  WriteLadderDeck(target, {d.family, d.order, ripple, d.form, static_cast<float>(d.source_ohms),
                           d.band, &ladder, choice});
  return target.text;
}

std::vector<std::string> Lines(const std::string& text) { return testing::SplitLines(text); }

std::vector<PartChoice> Choices() {
  PartChoice none;
  PartChoice standard;
  standard.capacitor_series = ESeries::kE24;
  standard.inductor_series = ESeries::kE12;
  PartChoice lossy = standard;
  lossy.inductor_q = 90.0f;
  lossy.capacitor_q = 450.0f;
  return {none, standard, lossy};
}

TEST(LadderDeckWriter, LowPassDecksAreTheDesignTablesDecks) {
  for (LadderForm form : {kShunt, kSeries}) {
    for (FilterOrder n = kMinimumOrder; n <= kMaximumOrder; ++n) {
      for (float ripple : {0.0f, 0.01f, 0.5f, 3.0f}) {
        const testing::DesignCase c{
            ripple == 0.0f ? FilterFamily::kButterworth : FilterFamily::kTchebychev,
            n,
            ripple,
            form,
            75.0f,
            455e3f};
        const LadderDesign d{c.family, n, ripple, form, c.rs, LowPassBand(c.fc)};
        const Ladder ladder = DesignLadder(d);
        EXPECT_EQ(Deck(d, ripple, ladder), testing::DesignDeckText(c)) << n;
        for (const PartChoice& choice : Choices()) {
          if (!choice.ChangesAnything()) continue;
          const ElementTable elements = testing::DesignElements(c);
          NetlistLabels labels;
          BuildNetlistLabels(n, labels);
          StringTarget expected;
          WriteRealisedDeck(expected, {c.family, form, n, c.rs, c.fc, ripple, &labels, &elements},
                            RealiseLadder(elements, n, form, c.fc, choice), choice);
          EXPECT_EQ(Deck(d, ripple, ladder, choice), expected.text) << n;
        }
      }
    }
  }
}

// The numbers of a 1 to 2 MHz band worked by hand: centre sqrt(2) MHz, edges
// of the pulse 1 / (20 f2) = 25 ns, width 10 / bw = 10 us, transient 15 us,
// sweep 100 kHz to 20 MHz at ceil(50 / log10 2) = 167 points a decade.
TEST(LadderDeckWriter, BandCommentsAndCards) {
  const struct {
    FilterFamily family;
    float ripple;
    BandKind kind;
    LadderForm form;
    std::vector<std::string> head;
    std::string probe;
  } cases[] = {
      {FilterFamily::kButterworth,
       0.0f,
       kBandPass,
       kShunt,
       {"BUTTERWORTH BANDPASS FILTER            ORDER :  4",
        "* 3 dB Band Edges :  1.000000E+06  2.000000E+06 Hz",
        "* Centre :  1.414214E+06 Hz  Bandwidth :  1.000000E+06 Hz", "*   SHUNT RESONATOR INPUT",
        "* Lk and Ck are the parts of arm k, counted from the source"},
       ".PROBE   V(1)   V(5)"},
      {FilterFamily::kTchebychev,
       0.25f,
       kBandStop,
       kSeries,
       {"TCHEBYCHEV BANDSTOP FILTER            ORDER :  4",
        "*0.250 dB Band Edges :  1.000000E+06  2.000000E+06 Hz",
        "* Centre :  1.414214E+06 Hz  Bandwidth :  1.000000E+06 Hz", "*   SERIES RESONATOR INPUT",
        "* Lk and Ck are the parts of arm k, counted from the source"},
       ".PROBE   V(1)   V(4)"},
  };
  for (const auto& c : cases) {
    const LadderDesign d{c.family, 4, c.ripple, c.form, 50.0, BandFromEdges(c.kind, 1e6, 2e6)};
    const std::vector<std::string> lines = Lines(Deck(d, c.ripple, DesignLadder(d)));
    ASSERT_GT(lines.size(), c.head.size() + 5);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.head.size()), c.head);
    const std::vector<std::string> cards(lines.end() - 5, lines.end());
    EXPECT_EQ(cards, (std::vector<std::string>{
                         "IGEN 0 1 AC  4.0000E-02 PULSE(0  4.0000E-02 0  2.50E-08  2.50E-08  "
                         "1.000E-05) ",
                         ".AC DEC 167   1.000000E+05   2.000000E+07",
                         ".TRAN   2.500000E-08   1.500000E-05",
                         c.probe,
                         ".END",
                     }));
  }
  // A high-pass sweeps and pulses as the low-pass of its cutoff does.
  const LadderDesign hp{FilterFamily::kButterworth, 3, 0.0, kSeries, 50.0, HighPassBand(1e6)};
  PartChoice q;
  q.inductor_q = 100.0f;
  const std::vector<std::string> lines = Lines(Deck(hp, 0.0f, DesignLadder(hp), q));
  EXPECT_EQ(
      std::vector<std::string>(lines.begin(), lines.begin() + 4),
      (std::vector<std::string>{"BUTTERWORTH HIGHPASS FILTER            ORDER :  3",
                                "*Unloaded Q at fc : inductors 100",
                                "* 3 dB Cutoff :  1.000000E+06 Hz", "*   SERIES CAPACITOR INPUT"}));
  EXPECT_EQ(lines[lines.size() - 4], ".AC DEC 50   5.000000E+04   2.000000E+07");
}

struct DeckElement {
  std::string name;
  int a;
  int b;
  double value;
};

// The element lines between the comments and "*End of circuit".
std::vector<DeckElement> ElementLines(const std::string& deck) {
  std::vector<DeckElement> elements;
  for (const std::string& line : Lines(deck)) {
    if (line == "*End of circuit") break;
    if (line.empty() || line[0] == '*' || line[0] != ' ') continue;
    std::istringstream fields(line);
    DeckElement e;
    std::string value;
    fields >> e.name >> e.a >> e.b >> value;
    e.value = std::strtod(value.c_str(), nullptr);
    elements.push_back(e);
  }
  return elements;
}

TEST(LadderDeckWriter, BandElementLinesAreTheModelsNetworkExactly) {
  const FilterBand bands[] = {HighPassBand(3.5e6), BandFromCentre(kBandPass, 14.2e6, 500e3),
                              BandFromEdges(kBandStop, 300.0, 3.4e3)};
  for (const FilterBand& band : bands) {
    for (LadderForm form : {kShunt, kSeries}) {
      for (FilterOrder n : {1, 6, 13}) {
        const LadderDesign d{FilterFamily::kTchebychev, n, 0.1, form, 600.0, band};
        const Ladder nominal = DesignLadder(d);
        for (const PartChoice& choice : Choices()) {
          const std::string deck = Deck(d, 0.1f, nominal, choice);
          const Network network =
              BuildModelNetwork(RealiseModelLadder(nominal, choice, ReferenceFrequencyHz(band)));
          const std::vector<DeckElement> lines = ElementLines(deck);
          ASSERT_EQ(lines.size(), network.elements.size()) << deck;
          for (std::size_t i = 0; i < lines.size(); ++i) {
            const NetworkElement& e = network.elements[i];
            EXPECT_EQ(lines[i].name, e.name) << deck;
            EXPECT_EQ(lines[i].a, e.node_a) << e.name;
            EXPECT_EQ(lines[i].b, e.node_b) << e.name;
            EXPECT_EQ(lines[i].value, e.value) << e.name;
          }
          EXPECT_NE(deck.find("\r\n.PROBE   V(1)   V(" +
                              std::to_string(network.elements[network.load].node_a) + ")\r\n"),
                    std::string::npos)
              << deck;
        }
      }
    }
  }
}

// The naming line of the four-element arms appears only with such arms.
TEST(LadderDeckWriter, FourElementArmsAreExplained) {
  Ladder trap = NormalisedLowPassLadder({1.0, 0.8, 1.2, 0.8, 1.0}, kShunt);
  LadderArm& series = trap.arms[1];
  series.shape = ArmShape::kParallelLC;
  series.elements[0].role.part = ArmPart::kParallelResonator;
  series.elements.push_back(
      MakeLadderElement(ElementKind::kCapacitor, 0.3, 2, ArmPart::kParallelResonator));
  const LadderDesign d{FilterFamily::kButterworth,        3, 0.0, kShunt, 50.0,
                       BandFromEdges(kBandPass, 1e6, 2e6)};
  const std::string explained =
      "\r\n* In an arm of four, A marks the series and B the parallel "
      "resonator\r\n";
  const Ladder with_traps = TransformLadder(trap, d.band, 50.0);
  const std::string deck = Deck(d, 0.0f, with_traps);
  EXPECT_NE(deck.find(explained), std::string::npos) << deck;
  EXPECT_NE(deck.find("\r\n    L2A     1    2     "), std::string::npos) << deck;
  EXPECT_EQ(Deck(d, 0.0f, DesignLadder(d)).find(explained), std::string::npos);
}

// Standard values of a band's parts are the series' decimals, and the Q
// losses those of the band's centre: 2 pi f0 L / Q in series with an
// inductor, Q / (2 pi f0 C) across a capacitor.
TEST(RealisedModelLadder, BandPartsAreDecimalsWithTheLossesOfTheCentre) {
  const FilterBand band = BandFromCentre(kBandPass, 10.7e6, 280e3);
  const LadderDesign d{FilterFamily::kButterworth, 5, 0.0, kSeries, 50.0, band};
  PartChoice choice;
  choice.capacitor_series = ESeries::kE48;
  choice.inductor_series = ESeries::kE6;
  choice.inductor_q = 120.0f;
  choice.capacitor_q = 900.0f;
  const Ladder realised = RealiseModelLadder(DesignLadder(d), choice, ReferenceFrequencyHz(band));
  const double w0 = 2.0 * std::numbers::pi * 10.7e6;
  for (const LadderArm& arm : realised.arms) {
    for (const LadderElement& e : arm.elements) {
      const bool capacitor = e.kind == ElementKind::kCapacitor;
      const ESeries series = capacitor ? ESeries::kE48 : ESeries::kE6;
      // The value is digits of the decade times a power of ten, as typed.
      bool found = false;
      for (int exponent = -15; exponent <= 0 && !found; ++exponent) {
        for (std::int16_t digits : ESeriesDecade(series)) {
          if (e.value ==
              std::strtod((std::to_string(digits) + "e" + std::to_string(exponent)).c_str(),
                          nullptr)) {
            found = true;
            break;
          }
        }
      }
      EXPECT_TRUE(found) << e.name << " " << e.value;
      EXPECT_TRUE(e.standard);
      EXPECT_LT(std::abs(std::log(e.value / e.nominal)), std::log(1.5)) << e.name;
      const double loss = capacitor ? 900.0 / (w0 * e.value) : w0 * e.value / 120.0;
      EXPECT_DOUBLE_EQ(e.loss_ohms, loss) << e.name;
    }
  }
}

}  // namespace
}  // namespace zd
