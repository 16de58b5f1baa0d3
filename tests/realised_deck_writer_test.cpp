// The realised deck: the nominal deck when nothing is bought differently,
// and a worked deck with standard values and Q losses, line by line.
#include "deck/realised_deck_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deck/netlist_labels_builder.h"
#include "filter/denormalized_ladder.h"
#include "support/prototype_tables.h"
#include "support/string_target.h"

namespace zd {
namespace {

using testing::ButterworthTable;
using testing::StringTarget;
using testing::TchebychevTable;

struct Fixture {
  Fixture(FilterFamily family, FilterOrder n, LadderForm form, float ripple = 0.0f) {
    g = family == FilterFamily::kTchebychev ? TchebychevTable(n, ripple) : ButterworthTable(n);
    DenormalizeLadder(50.0f, 1e6f, n, g, elements);
    BuildNetlistLabels(n, labels);
    design = {.family = family,
              .form = form,
              .order = n,
              .source_resistance = 50.0f,
              .cutoff_frequency = 1e6f,
              .passband_ripple = ripple,
              .labels = &labels,
              .elements = &elements};
  }

  std::string Realised(const PartChoice& choice) const {
    StringTarget target;
    WriteRealisedDeck(target, design,
                      RealiseLadder(elements, design.order, design.form, 1e6f, choice), choice);
    return target.text;
  }

  std::string Nominal() const {
    StringTarget target;
    WriteDeck(target, design);
    return target.text;
  }

  PrototypeTable g{};
  ElementTable elements{};
  NetlistLabels labels;
  DeckDesign design;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(WriteRealisedDeck, WithNothingBoughtItIsTheNominalDeck) {
  for (FilterFamily family : {FilterFamily::kButterworth, FilterFamily::kTchebychev}) {
    for (FilterOrder n = 1; n <= kMaximumOrder; ++n) {
      for (LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
        const Fixture f(family, n, form, 0.5f);
        EXPECT_EQ(f.Realised({}), f.Nominal()) << "n = " << n;
      }
    }
  }
}

// Butterworth, order 3, 50 ohm, 1 MHz. E12 turns 3.183099 nF into 3.3 nF and
// 15.91549 uH into 15 uH; at w = 2 pi 1 MHz, Q = 400 is 400 / (w 3.3 nF) =
// 19291.51 ohm across each capacitor and Q = 100 is w 15 uH / 100 = 0.9424778
// ohm in series with the inductor, on node 3 after the output node 2.
TEST(WriteRealisedDeck, StandardValuesAndLossResistors) {
  const Fixture f(FilterFamily::kButterworth, 3, LadderForm::kShuntCapacitorInput);
  const std::vector<std::string> cards = {
      "IGEN 0 1 AC  4.0000E-02 PULSE(0  4.0000E-02 0  5.00E-08  5.00E-08  1.000E-05) ",
      ".AC DEC 50   5.000000E+04   2.000000E+07",
      ".TRAN   5.000000E-08   1.500000E-05",
      ".PROBE   V(1)   V( 2)",
      ".END",
  };
  std::vector<std::string> lossy = {
      "BUTTERWORTH LOWPASS FILTER             ORDER :  3",
      "*Standard values : E12",
      "*Unloaded Q at fc : inductors 100, capacitors 400",
      "* 3 dB Cutoff :  1.000000E+06 Hz",
      "*   SHUNT CAPACITOR INPUT      ",
      "    RGEN    1    0     5.000000E+01     ",
      "    C1      1    0     3.300000E-09     ",
      "    RC1     1    0     1.929151E+04     ",
      "    L2      1    3     1.500000E-05     ",
      "    RL2     3    2     9.424778E-01     ",
      "    C3      2    0     3.300000E-09     ",
      "    RC3     2    0     1.929151E+04     ",
      "    RLOAD    2    0    5.000000E+01     ",
      "*End of circuit",
  };
  lossy.insert(lossy.end(), cards.begin(), cards.end());
  EXPECT_EQ(f.Realised({.capacitor_series = ESeries::kE12,
                        .inductor_series = ESeries::kE12,
                        .inductor_q = 100.0f,
                        .capacitor_q = 400.0f}),
            Lines(lossy));

  std::vector<std::string> mixed = {
      "BUTTERWORTH LOWPASS FILTER             ORDER :  3",
      "*Standard values : capacitors E12, inductors computed",
      "* 3 dB Cutoff :  1.000000E+06 Hz",
      "*   SHUNT CAPACITOR INPUT      ",
      "    RGEN    1    0     5.000000E+01     ",
      "    C1      1    0     3.300000E-09     ",
      "    L2      1    2     1.591549E-05     ",
      "    C3      2    0     3.300000E-09     ",
      "    RLOAD    2    0    5.000000E+01     ",
      "*End of circuit",
  };
  mixed.insert(mixed.end(), cards.begin(), cards.end());
  EXPECT_EQ(f.Realised({.capacitor_series = ESeries::kE12}), Lines(mixed));
}

// The series form's inductors take nodes after the output node in turn; Q of
// the inductors alone names only them.
TEST(WriteRealisedDeck, SeriesFormInductorsTakeNewNodesInTurn) {
  const Fixture f(FilterFamily::kTchebychev, 5, LadderForm::kSeriesInductorInput, 0.1f);
  const std::string deck = f.Realised({.inductor_q = 62.5f});
  EXPECT_NE(deck.find("\r\n*Unloaded Q at fc : inductors 62.5\r\n*0.100 dB Cutoff"),
            std::string::npos)
      << deck;
  for (const char* line : {"    L1      1    5 ", "    RL1     5    2 ", "    L3      2    6 ",
                           "    RL3     6    3 ", "    L5      3    7 ", "    RL5     7    4 ",
                           "    C2      2    0 ", "    C4      3    0 ", "    RLOAD   0     4 "}) {
    EXPECT_NE(deck.find(std::string("\r\n") + line), std::string::npos) << line << "\n" << deck;
  }
}

}  // namespace
}  // namespace zd
