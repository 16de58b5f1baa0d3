// Decks of designs at the very edges of the accepted range: every number in
// them reads back as a finite single, and the next value beyond each edge is
// refused. The oracle is strtod and FLT_MAX, not the program's own rendering.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "deck/deck_writer.h"
#include "deck/netlist_labels_builder.h"
#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/ripple_range.h"
#include "support/string_target.h"

namespace zd {
namespace {

constexpr FilterOrder kOrder = 3;

PrototypeTable Butterworth() {
  PrototypeTable g{};
  ComputeButterworthPrototype(kOrder, g);
  return g;
}

// The first float from `from` towards `to` (bit patterns of positive floats
// sort like the values) for which accepted() is true, given that it is false
// at `from` and true at `to`.
template <typename Accepted>
float Edge(float from, float to, Accepted accepted) {
  std::uint32_t outside = std::bit_cast<std::uint32_t>(from);
  std::uint32_t inside = std::bit_cast<std::uint32_t>(to);
  while (outside + 1 != inside && inside + 1 != outside) {
    const std::uint32_t middle = outside / 2 + inside / 2 + (outside & inside & 1);
    (accepted(std::bit_cast<float>(middle)) ? inside : outside) = middle;
  }
  return std::bit_cast<float>(inside);
}

std::string DeckOf(float rs, float fc, LadderForm form) {
  const PrototypeTable g = Butterworth();
  ElementTable elements{};
  NetlistLabels labels{};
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
  // The lowest cutoff at 1 ohm (.TRAN stop), the highest at 50 ohm (.AC
  // stop), the lowest source resistance (source current) at 1 kHz.
  const float lowest_fc = Edge(1e-38f, 1.0f, [&](float fc) { return DeckIsRepresentable(1.0f, fc, kOrder, g); });
  const float highest_fc =
      Edge(FLT_MAX, 1e6f, [&](float fc) { return DeckIsRepresentable(50.0f, fc, kOrder, g); });
  const float lowest_rs = Edge(1e-39f, 1.0f, [&](float rs) { return SourceResistanceAllowsADeck(rs, kOrder, g); });
  EXPECT_NEAR(lowest_fc, 15.0 / FLT_MAX, 1e-44);
  EXPECT_NEAR(highest_fc, FLT_MAX / 20.0, 1e31);
  EXPECT_NEAR(lowest_rs, 2.0 / FLT_MAX, 1e-44);
  const EdgeCase cases[] = {{"lowest cutoff", 1.0f, lowest_fc},
                            {"highest cutoff", 50.0f, highest_fc},
                            {"lowest source resistance", lowest_rs, 1000.0f}};
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(DeckIsRepresentable(c.rs, c.fc, kOrder, g));
    for (const LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
      ExpectOnlyFiniteNumbers(DeckOf(c.rs, c.fc, form));
    }
  }
  // One step beyond each edge the deck would carry an infinity.
  EXPECT_FALSE(DeckIsRepresentable(1.0f, std::nextafter(lowest_fc, 0.0f), kOrder, g));
  EXPECT_FALSE(DeckIsRepresentable(50.0f, std::nextafter(highest_fc, FLT_MAX), kOrder, g));
  EXPECT_FALSE(SourceResistanceAllowsADeck(std::nextafter(lowest_rs, 0.0f), kOrder, g));
}

}  // namespace
}  // namespace zd
