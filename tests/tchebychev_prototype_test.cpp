// The Tchebychev prototype: coefficients and scratch tables as stored.
#include "filter/tchebychev_prototype.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/significant_digits.h"

namespace zd {
namespace {

using testing::Sig7;

struct Design {
  PrototypeTable g;
  TchebychevScratch scratch;
};

Design Tchebychev(FilterOrder n, float ripple) {
  Design d;
  d.g.fill(-7.0f);
  d.scratch.a.fill(-7.0f);
  d.scratch.b.fill(-7.0f);
  ComputeTchebychevPrototype(n, d.g, ripple, d.scratch);
  return d;
}

struct WorkedCase {
  FilterOrder n;
  float ripple;
  std::vector<double> g;  // g(0) .. g(n+1)
  std::vector<double> a;  // a(1) .. a(n)
  std::vector<double> b;  // b(1) .. b(n)
};

const WorkedCase kWorked[] = {
    {3, 0.1f, {1, 1.031585, 1.147400, 1.031585, 1}, {0.5, 1, 0.5}, {1.689701, 1.689701, 0.939701}},
    {4,
     0.1f,
     {1, 1.108812, 1.306183, 1.770378, 0.8180807, 0.7377989},
     {0.3826834, 0.9238795, 0.9238795, 0.3826834},
     {0.9764563, 1.476456, 0.9764563, 0.4764563}},
    {3, 0.5f, {1, 1.596331, 1.096681, 1.596331, 1}, {0.5, 1, 0.5}, {1.142423, 1.142423, 0.3924227}},
    {4,
     0.5f,
     {1, 1.670356, 1.192550, 2.366169, 0.8418601, 0.5040002},
     {0.3826834, 0.9238795, 0.9238795, 0.3826834},
     {0.7099525, 1.209952, 0.7099525, 0.2099525}},
    {1, 0.1f, {1, 0.3052568, 1}, {1}, {}},
};

TEST(TchebychevPrototype, WorkedExamplesToSevenDigits) {
  for (const WorkedCase& c : kWorked) {
    SCOPED_TRACE(::testing::Message() << "n = " << c.n << ", ripple = " << c.ripple);
    const Design d = Tchebychev(c.n, c.ripple);
    for (int k = 0; k <= c.n + 1; ++k) {
      EXPECT_EQ(Sig7(d.g[k]), Sig7(c.g[k])) << "g(" << k << ")";
    }
    for (std::size_t k = 1; k <= c.a.size(); ++k) {
      EXPECT_EQ(Sig7(d.scratch.a[k]), Sig7(c.a[k - 1])) << "a(" << k << ")";
    }
    for (std::size_t k = 1; k <= c.b.size(); ++k) {
      EXPECT_EQ(Sig7(d.scratch.b[k]), Sig7(c.b[k - 1])) << "b(" << k << ")";
    }
  }
}

TEST(TchebychevPrototype, StoredValuesAreExact) {
  const Design d4 = Tchebychev(4, 0.5f);
  EXPECT_EQ(static_cast<double>(d4.g[1]), 1.6703563928604126);
  EXPECT_EQ(static_cast<double>(d4.g[2]), 1.1925499439239502);
  EXPECT_EQ(static_cast<double>(d4.g[3]), 2.366168975830078);
  EXPECT_EQ(static_cast<double>(d4.g[4]), 0.8418601155281067);
  EXPECT_EQ(static_cast<double>(d4.g[5]), 0.5040002465248108);

  // n = 3 halves of the sine table are exact, so a(1) = 0.5, a(2) = 1.
  const Design d3 = Tchebychev(3, 0.1f);
  EXPECT_EQ(d3.scratch.a[1], 0.5f);
  EXPECT_EQ(d3.scratch.a[2], 1.0f);
  EXPECT_EQ(d3.scratch.a[3], 0.5f);
  // The sine of the stored pi / 2 rounds to 1 for n = 1.
  EXPECT_EQ(Tchebychev(1, 0.1f).scratch.a[1], 1.0f);
}

// The recursion is symmetric only up to its roundings: exact at 0.1 and 0.5 dB
// for n = 3, one unit in the last place apart at 3 dB.
TEST(TchebychevPrototype, OddOrderSymmetryIsOnlyUpToRounding) {
  for (float ripple : {0.1f, 0.5f}) {
    const Design d = Tchebychev(3, ripple);
    EXPECT_EQ(d.g[1], d.g[3]) << ripple;
  }
  const Design d = Tchebychev(3, 3.0f);
  EXPECT_EQ(static_cast<double>(d.g[1]), 3.3489315509796143);
  EXPECT_EQ(static_cast<double>(d.g[3]), 3.348931312561035);
  EXPECT_EQ(Sig7(d.g[1]), "3.348932e+00");
  EXPECT_EQ(Sig7(d.g[3]), "3.348931e+00");
}

// Odd orders end in exactly 1; even orders in tanh^2(beta/4) < 1, not the
// coth^2 (1.355383 for n = 4 at 0.1 dB) of the series-inductor view.
TEST(TchebychevPrototype, LoadIsOneForOddAndBelowOneForEvenOrders) {
  for (float ripple : {0.01f, 0.1f, 0.5f, 1.0f, 3.0f, 20.0f}) {
    for (FilterOrder n = 1; n <= 13; ++n) {
      const Design d = Tchebychev(n, ripple);
      EXPECT_EQ(d.g[0], 1.0f);
      if (n % 2 == 1) {
        EXPECT_EQ(d.g[n + 1], 1.0f) << "n = " << n << ", ripple = " << ripple;
      } else {
        EXPECT_GT(d.g[n + 1], 0.0f) << "n = " << n << ", ripple = " << ripple;
        EXPECT_LT(d.g[n + 1], 1.0f) << "n = " << n << ", ripple = " << ripple;
      }
    }
  }
  EXPECT_EQ(Sig7(Tchebychev(4, 0.1f).g[5]), Sig7(0.7377989));
}

TEST(TchebychevPrototype, SmallerDesignLeavesUpperSlots) {
  Design d = Tchebychev(13, 0.5f);
  const Design large = d;
  ComputeTchebychevPrototype(4, d.g, 0.5f, d.scratch);
  EXPECT_EQ(static_cast<double>(d.g[5]), 0.5040002465248108);
  for (int k = 6; k < 16; ++k) EXPECT_EQ(d.g[k], large.g[k]) << "g(" << k << ")";
  EXPECT_EQ(d.g[15], -7.0f);
  for (int k : {0, 5, 6, 13, 14, 15}) {
    EXPECT_EQ(d.scratch.a[k], large.scratch.a[k]) << "a(" << k << ")";
    EXPECT_EQ(d.scratch.b[k], large.scratch.b[k]) << "b(" << k << ")";
  }
  EXPECT_EQ(d.scratch.a[0], -7.0f);
  EXPECT_EQ(d.scratch.b[14], -7.0f);
}

}  // namespace
}  // namespace zd
