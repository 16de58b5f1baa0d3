// The working ranges found by trial computation.
#include "filter/ripple_range.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "support/prototype_tables.h"
#include "filter/tchebychev_prototype.h"

namespace zd {
namespace {

using testing::ButterworthTable;
using testing::TchebychevTable;

// The lowest float in (refused, accepted] that RippleIsComputable accepts.
float LowestAccepted(FilterOrder n, float refused, float accepted) {
  std::uint32_t low = std::bit_cast<std::uint32_t>(refused);
  std::uint32_t high = std::bit_cast<std::uint32_t>(accepted);
  while (high - low > 1) {
    const std::uint32_t middle = low + (high - low) / 2;
    (RippleIsComputable(n, std::bit_cast<float>(middle)) ? high : low) = middle;
  }
  return std::bit_cast<float>(high);
}

// The highest float in [accepted, refused) that RippleIsComputable accepts.
float HighestAccepted(FilterOrder n, float accepted, float refused) {
  std::uint32_t low = std::bit_cast<std::uint32_t>(accepted);
  std::uint32_t high = std::bit_cast<std::uint32_t>(refused);
  while (high - low > 1) {
    const std::uint32_t middle = low + (high - low) / 2;
    (RippleIsComputable(n, std::bit_cast<float>(middle)) ? low : high) = middle;
  }
  return std::bit_cast<float>(low);
}

bool PrototypeIsFinitePositive(FilterOrder n, float ripple) {
  PrototypeTable g{};
  TchebychevScratch scratch{};
  ComputeTchebychevPrototype(n, g, ripple, scratch);
  for (int k = 0; k <= n + 1; ++k) {
    if (!(std::isfinite(g[k]) && g[k] > 0.0f)) return false;
  }
  return true;
}

float Below(float v) { return std::nextafter(v, 0.0f); }
float Above(float v) { return std::nextafter(v, std::numeric_limits<float>::infinity()); }

TEST(RippleIsComputable, UsualRipplesAcceptedExtremesRefused) {
  for (FilterOrder n = 1; n <= 13; ++n) {
    EXPECT_TRUE(RippleIsComputable(n, 0.1f)) << n;
    EXPECT_TRUE(RippleIsComputable(n, 3.0f)) << n;
    EXPECT_TRUE(RippleIsComputable(n, 100.0f)) << n;
    EXPECT_FALSE(RippleIsComputable(n, 1e-7f)) << n;
    EXPECT_FALSE(RippleIsComputable(n, 160.0f)) << n;
    EXPECT_FALSE(RippleIsComputable(n, 2000.0f)) << n;
  }
}

// Below about 1.04e-6 dB the stored exponential is exactly 1 and tanh 0. The
// edge is a real one: the computation itself is finite at the lowest accepted
// ripple and not at the float just below, and the neighbourhood on each side
// agrees.
TEST(RippleIsComputable, LowerEdgeIsWhereTheComputationBreaks) {
  for (FilterOrder n = 1; n <= 13; ++n) {
    SCOPED_TRACE(::testing::Message() << "n = " << n);
    const float edge = LowestAccepted(n, 1e-7f, 0.1f);
    EXPECT_NEAR(edge, 1.04e-6, 0.01e-6);
    EXPECT_TRUE(PrototypeIsFinitePositive(n, edge));
    EXPECT_FALSE(PrototypeIsFinitePositive(n, Below(edge)));
    float up = edge;
    float down = Below(edge);
    for (int step = 0; step < 200; ++step, up = Above(up), down = Below(down)) {
      ASSERT_TRUE(RippleIsComputable(n, up)) << up;
      ASSERT_FALSE(RippleIsComputable(n, down)) << down;
    }
  }
}

// Above roughly 122 dB (order 13) to 147 dB (order 1) gamma becomes 0.
TEST(RippleIsComputable, UpperEdgeFallsWithTheOrder) {
  float previous = std::numeric_limits<float>::infinity();
  for (FilterOrder n = 1; n <= 13; ++n) {
    SCOPED_TRACE(::testing::Message() << "n = " << n);
    const float edge = HighestAccepted(n, 100.0f, 2000.0f);
    EXPECT_TRUE(PrototypeIsFinitePositive(n, edge));
    EXPECT_FALSE(PrototypeIsFinitePositive(n, Above(edge)));
    EXPECT_LE(edge, previous);
    previous = edge;
    if (n == 1) {
      EXPECT_NEAR(edge, 147.0, 2.0);
    }
    if (n == 13) {
      EXPECT_NEAR(edge, 122.0, 2.0);
    }
  }
}

TEST(LadderIsRepresentable, RefusesInfinitiesAndZerosAcceptsSubnormals) {
  const PrototypeTable g = ButterworthTable(3);
  EXPECT_TRUE(LadderIsRepresentable(50.0f, 1e6f, 3, g));
  EXPECT_TRUE(LadderIsRepresentable(1e20f, 1e20f, 3, g));     // subnormal capacitances
  EXPECT_FALSE(LadderIsRepresentable(1e30f, 1e30f, 3, g));    // capacitances 0
  EXPECT_FALSE(LadderIsRepresentable(50.0f, 1e38f, 3, g));    // omega infinite
  EXPECT_FALSE(LadderIsRepresentable(1e-30f, 1e-30f, 3, g));  // capacitances infinite
  EXPECT_FALSE(LadderIsRepresentable(1e-44f, 1e6f, 3, g));    // inductances 0
}

// An even Tchebychev load Rs / g(n+1) overflows at the largest float whatever
// the cutoff; with g(n+1) = 1 the same source resistance still finds one.
TEST(SourceResistanceIsUsable, LoadOverflowCannotBeCured) {
  const float largest = std::numeric_limits<float>::max();
  EXPECT_TRUE(SourceResistanceIsUsable(largest, 3, ButterworthTable(3)));
  EXPECT_FALSE(SourceResistanceIsUsable(largest, 4, TchebychevTable(4, 0.5f)));
  EXPECT_TRUE(SourceResistanceIsUsable(50.0f, 4, TchebychevTable(4, 0.5f)));
}

// KL / KC = Rs^2, so a tiny Rs needs a range of element values wider than
// single precision holds: no cutoff helps.
TEST(SourceResistanceIsUsable, TinySourceResistanceHasNoCutoff) {
  const PrototypeTable g = ButterworthTable(5);
  EXPECT_FALSE(SourceResistanceIsUsable(1e-44f, 5, g));
  EXPECT_FALSE(SourceResistanceIsUsable(1e-42f, 5, g));
  EXPECT_TRUE(SourceResistanceIsUsable(1e-41f, 5, g));
}

// Just above the smallest usable Rs the window of cutoffs is far narrower than
// a factor of two (about 460.7 to 461.2 Hz for n = 5), and the search still
// finds it; just below, no cutoff around that window works.
TEST(SourceResistanceIsUsable, FindsANarrowWindowOfCutoffs) {
  const PrototypeTable g = ButterworthTable(5);
  std::uint32_t low = std::bit_cast<std::uint32_t>(1e-42f);
  std::uint32_t high = std::bit_cast<std::uint32_t>(1e-41f);
  while (high - low > 1) {
    const std::uint32_t middle = low + (high - low) / 2;
    (SourceResistanceIsUsable(std::bit_cast<float>(middle), 5, g) ? high : low) = middle;
  }
  const float edge = std::bit_cast<float>(high);
  const float below = std::bit_cast<float>(low);
  EXPECT_TRUE(LadderIsRepresentable(edge, 461.0f, 5, g));
  EXPECT_FALSE(LadderIsRepresentable(edge, 448.0f, 5, g));
  EXPECT_FALSE(LadderIsRepresentable(edge, 480.0f, 5, g));
  for (float fc = 440.0f; fc < 480.0f; fc = Above(fc)) {
    ASSERT_FALSE(LadderIsRepresentable(below, fc, 5, g)) << fc;
  }
}

// Against an independent grid of cutoffs m 2^k: every source resistance for
// which the grid finds a representable ladder is usable. The span of source
// resistances covers both outcomes.
TEST(SourceResistanceIsUsable, AgreesWithAGridOfCutoffs) {
  const PrototypeTable g = TchebychevTable(6, 1.0f);
  int usable = 0;
  int unusable = 0;
  for (int e = -149; e <= 127; e += 3) {
    const float rs = std::ldexp(1.3f, e);
    bool grid_found = false;
    for (int k = -149; k <= 127 && !grid_found; ++k) {
      for (float m : {1.0f, 1.25f, 1.5f, 1.75f}) {
        grid_found = grid_found || LadderIsRepresentable(rs, std::ldexp(m, k), 6, g);
      }
    }
    const bool judged = SourceResistanceIsUsable(rs, 6, g);
    if (grid_found) {
      EXPECT_TRUE(judged) << rs;
    }
    (judged ? usable : unusable) += 1;
  }
  EXPECT_GT(usable, 0);
  EXPECT_GT(unusable, 0);
}

}  // namespace
}  // namespace zd
