// The Butterworth prototype: the stored single-precision coefficients.
#include "filter/butterworth_prototype.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/significant_digits.h"

namespace zd {
namespace {

using testing::Sig7;

PrototypeTable Filled(float value) {
  PrototypeTable g;
  g.fill(value);
  return g;
}

PrototypeTable Butterworth(FilterOrder n) {
  PrototypeTable g = Filled(-7.0f);
  ComputeButterworthPrototype(n, g);
  return g;
}

TEST(ButterworthPrototype, SmallOrdersAreExact) {
  struct Case {
    FilterOrder n;
    std::vector<float> g;
  };
  for (const Case& c : {Case{1, {1, 2, 1}}, Case{3, {1, 1, 2, 1, 1}}}) {
    const PrototypeTable g = Butterworth(c.n);
    for (int k = 0; k <= c.n + 1; ++k) {
      EXPECT_EQ(g[k], c.g[k]) << "n = " << c.n << ", k = " << k;
    }
  }
}

TEST(ButterworthPrototype, ListedValuesToSevenDigits) {
  struct Case {
    FilterOrder n;
    std::vector<double> g;
  };
  const Case cases[] = {
      {4, {1, 0.7653669, 1.847759, 1.847759, 0.7653669, 1}},
      {5, {1, 0.618034, 1.618034, 2, 1.618034, 0.618034, 1}},
  };
  for (const Case& c : cases) {
    const PrototypeTable g = Butterworth(c.n);
    for (int k = 0; k <= c.n + 1; ++k) {
      EXPECT_EQ(Sig7(g[k]), Sig7(c.g[k])) << "n = " << c.n << ", k = " << k;
    }
  }
}

// The stored pi 3.14159265 breaks the symmetry in the last place; with the
// full-precision pi these pairs would be equal.
TEST(ButterworthPrototype, StoredPiMakesMirrorPairsDiffer) {
  const PrototypeTable g13 = Butterworth(13);
  EXPECT_EQ(static_cast<double>(g13[4]), 1.4970214366912842);
  EXPECT_EQ(static_cast<double>(g13[10]), 1.4970215559005737);
  EXPECT_EQ(Sig7(g13[4]), "1.497021e+00");
  EXPECT_EQ(Sig7(g13[10]), "1.497022e+00");

  const PrototypeTable g8 = Butterworth(8);
  EXPECT_EQ(static_cast<double>(g8[4]), 1.9615705013275146);
  EXPECT_EQ(static_cast<double>(g8[5]), 1.9615706205368042);
  EXPECT_EQ(Sig7(g8[4]), "1.961571e+00");
  EXPECT_EQ(Sig7(g8[5]), "1.961571e+00");
}

// Every order against the closed form: catches a wrong index or angle, which
// the stored-pi difference (far below a ulp of the angle) cannot hide.
TEST(ButterworthPrototype, EveryOrderFollowsTheClosedForm) {
  const double pi = std::acos(-1.0);
  for (FilterOrder n = 1; n <= 13; ++n) {
    const PrototypeTable g = Butterworth(n);
    EXPECT_EQ(g[0], 1.0f);
    EXPECT_EQ(g[n + 1], 1.0f);
    for (int k = 1; k <= n; ++k) {
      const double ideal = 2.0 * std::sin((2 * k - 1) * pi / (2 * n));
      EXPECT_NEAR(g[k], ideal, 3e-7) << "n = " << n << ", k = " << k;
    }
  }
}

TEST(ButterworthPrototype, SmallerDesignLeavesUpperSlots) {
  PrototypeTable g = Filled(-7.0f);
  ComputeButterworthPrototype(3, g);
  for (int k = 5; k < 16; ++k) EXPECT_EQ(g[k], -7.0f) << "k = " << k;

  g = Filled(-7.0f);
  ComputeButterworthPrototype(13, g);
  const PrototypeTable large = g;
  ComputeButterworthPrototype(4, g);
  EXPECT_EQ(g[5], 1.0f);
  for (int k = 6; k < 16; ++k) EXPECT_EQ(g[k], large[k]) << "k = " << k;
  EXPECT_EQ(g[15], -7.0f);
}

}  // namespace
}  // namespace zd
