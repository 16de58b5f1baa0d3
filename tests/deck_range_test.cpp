// Decks of designs at the very edges of the accepted range: every number in
// them reads back as a finite single, and the next value beyond each edge is
// refused. The oracle is strtod and FLT_MAX, not the program's own rendering.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "deck/deck_writer.h"
#include "deck/netlist_labels_builder.h"
#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/entry_limits.h"
#include "support/string_target.h"

namespace zd {
namespace {

constexpr FilterOrder kOrder = 3;

PrototypeTable Butterworth() {
  PrototypeTable g{};
  ComputeButterworthPrototype(kOrder, g);
  return g;
}

std::string DeckOf(float rs, float fc, LadderForm form) {
  const PrototypeTable g = Butterworth();
  ElementTable elements{};
  NetlistLabels labels;  // not labels{}: clang 14 crashes value-initialising this array of strings
  DenormalizeLadder(rs, fc, kOrder, g, elements);
  BuildNetlistLabels(kOrder, labels);
  testing::StringTarget target;
  WriteDeck(target, {.family = FilterFamily::kButterworth,
                     .form = form,
                     .order = kOrder,
                     .source_resistance = rs,
                     .cutoff_frequency = fc,
                     .labels = &labels,
                     .elements = &elements});
  return target.text;
}

// Every blank- or parenthesis-separated token that reads as a number whole.
void ExpectOnlyFiniteNumbers(const std::string& deck) {
  EXPECT_EQ(deck.find("INF"), std::string::npos) << deck;
  EXPECT_EQ(deck.find("NAN"), std::string::npos) << deck;
  std::string spaced = deck;
  for (char& c : spaced) {
    if (c == '(' || c == ')' || c == '\r' || c == '\n') c = ' ';
  }
  std::istringstream tokens(spaced);
  int numbers = 0;
  for (std::string token; tokens >> token;) {
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    if (end != token.c_str() + token.size()) continue;
    ++numbers;
    EXPECT_LE(std::fabs(value), FLT_MAX) << token << " in\n" << deck;
  }
  EXPECT_GT(numbers, 10);
}

TEST(DeckRange, DecksAtTheEdgesOfTheRangeHoldOnlyFiniteNumbers) {
  const PrototypeTable g = Butterworth();
  struct EdgeCase {
    const char* what;
    float rs, fc;
  };
  const auto at_one_ohm = AcceptedCutoffFrequencyRange(1.0f, kOrder, g);
  const auto at_fifty_ohms = AcceptedCutoffFrequencyRange(50.0f, kOrder, g);
  const auto resistances = AcceptedSourceResistanceRange(kOrder, g);
  ASSERT_TRUE(at_one_ohm && at_fifty_ohms && resistances);
  // The ends the deck's own numbers set: 15 periods, 20 fc and 2 / Rs at the
  // largest single.
  EXPECT_NEAR(at_one_ohm->lowest, 15.0 / FLT_MAX, 1e-44);
  EXPECT_NEAR(at_fifty_ohms->highest, FLT_MAX / 20.0, 1e31);
  EXPECT_NEAR(resistances->lowest, 2.0 / FLT_MAX, 1e-44);
  const EdgeCase cases[] = {{"lowest cutoff", 1.0f, at_one_ohm->lowest},
                            {"highest cutoff", 50.0f, at_fifty_ohms->highest},
                            {"lowest source resistance", resistances->lowest, 1000.0f}};
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(SourceResistanceIsAccepted(c.rs, kOrder, g));
    ASSERT_TRUE(CutoffFrequencyIsAccepted(c.rs, c.fc, kOrder, g));
    for (const LadderForm form :
         {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
      ExpectOnlyFiniteNumbers(DeckOf(c.rs, c.fc, form));
    }
  }
  // One step beyond each edge is refused.
  EXPECT_FALSE(
      CutoffFrequencyIsAccepted(1.0f, std::nextafter(at_one_ohm->lowest, 0.0f), kOrder, g));
  EXPECT_FALSE(
      CutoffFrequencyIsAccepted(50.0f, std::nextafter(at_fifty_ohms->highest, FLT_MAX), kOrder, g));
  EXPECT_FALSE(SourceResistanceIsAccepted(std::nextafter(resistances->lowest, 0.0f), kOrder, g));
}

}  // namespace
}  // namespace zd
