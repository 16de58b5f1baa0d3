// Denormalisation into both ladder forms.
#include "filter/denormalized_ladder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/prototype_tables.h"
#include "support/significant_digits.h"

namespace zd {
namespace {

using testing::ButterworthTable;
using testing::Sig7;
using testing::TchebychevTable;

constexpr float kSentinel = -7.0f;

ElementTable Sentinels() {
  ElementTable e;
  for (auto& row : e) row.fill(kSentinel);
  return e;
}

struct Row {
  double shunt_input;
  double series_input;
};

void ExpectRows(const ElementTable& e, const std::vector<Row>& rows) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(Sig7(e[k][1]), Sig7(rows[k].shunt_input)) << "row " << k << ", column 1";
    EXPECT_EQ(Sig7(e[k][2]), Sig7(rows[k].series_input)) << "row " << k << ", column 2";
  }
}

TEST(DenormalizeLadder, ButterworthThirdOrderAtOneMegahertz) {
  ElementTable e = Sentinels();
  DenormalizeLadder(50.0f, 1e6f, 3, ButterworthTable(3), e);
  ExpectRows(e, {{50, 50},
                 {3.183099e-09, 7.957747e-06},
                 {1.591549e-05, 6.366197e-09},
                 {3.183099e-09, 7.957747e-06},
                 {50, 50}});
  EXPECT_EQ(e[0][1], 50.0f);
  EXPECT_EQ(e[4][2], 50.0f);
}

TEST(DenormalizeLadder, TchebychevEvenOrderGetsReciprocalLoads) {
  ElementTable e = Sentinels();
  DenormalizeLadder(50.0f, 1e6f, 4, TchebychevTable(4, 0.5f), e);
  ExpectRows(e, {{50, 50},
                 {5.316909e-09, 1.329227e-05},
                 {9.490011e-06, 3.796004e-09},
                 {7.531749e-09, 1.882937e-05},
                 {6.699309e-06, 2.679724e-09},
                 {25.20001, 99.2063}});
  EXPECT_LT(e[5][1], 50.0f);
  EXPECT_GT(e[5][2], 50.0f);
}

// Each column alternates from row 1: column 1 C, L, C, ..., column 2 L, C, L,
// ...; at 50 ohms and 1 MHz every capacitance is below 1e-7 and every
// inductance above. The load row is never exchanged.
TEST(DenormalizeLadder, EvenRowsAreExchangedForEveryOrder) {
  for (FilterOrder n = 1; n <= 13; ++n) {
    const PrototypeTable g = ButterworthTable(n);
    ElementTable e = Sentinels();
    DenormalizeLadder(50.0f, 1e6f, n, g, e);
    for (int k = 1; k <= n; ++k) {
      const bool odd = k % 2 == 1;
      const float capacitance = odd ? e[k][1] : e[k][2];
      const float inductance = odd ? e[k][2] : e[k][1];
      EXPECT_LT(capacitance, 1e-7f) << "n = " << n << ", row " << k;
      EXPECT_GT(inductance, 1e-7f) << "n = " << n << ", row " << k;
    }
    EXPECT_EQ(e[0][1], 50.0f);
    EXPECT_EQ(e[0][2], 50.0f);
    EXPECT_EQ(e[n + 1][1], 50.0f) << "n = " << n;
    EXPECT_EQ(e[n + 1][2], 50.0f) << "n = " << n;
  }
}

TEST(DenormalizeLadder, FirstOrderHasNoExchange) {
  ElementTable e = Sentinels();
  DenormalizeLadder(50.0f, 1e6f, 1, ButterworthTable(1), e);
  ExpectRows(e, {{50, 50}, {6.366197e-09, 1.591549e-05}, {50, 50}});
}

TEST(DenormalizeLadder, TouchesOnlyColumnsOneAndTwoUpToTheLoad) {
  ElementTable e = Sentinels();
  DenormalizeLadder(50.0f, 1e6f, 13, ButterworthTable(13), e);
  const ElementTable large = e;
  DenormalizeLadder(75.0f, 2e3f, 3, ButterworthTable(3), e);
  EXPECT_EQ(e[4][1], 75.0f);
  for (int row = 0; row < 16; ++row) {
    EXPECT_EQ(e[row][0], kSentinel) << "row " << row;
    EXPECT_EQ(e[row][3], kSentinel) << "row " << row;
  }
  for (int row = 5; row < 16; ++row) {
    EXPECT_EQ(e[row][1], large[row][1]) << "row " << row;
    EXPECT_EQ(e[row][2], large[row][2]) << "row " << row;
  }
  EXPECT_EQ(e[15][1], kSentinel);
}

// KC = 1/(Rs omega) below the smallest normal single: subnormal capacitances
// at 1e20 ohms and 1e20 Hz, zeros at 1e30 and 1e30, and no failure either way.
TEST(DenormalizeLadder, TinyCapacitanceFactorGivesSubnormalsOrZeros) {
  const PrototypeTable g = ButterworthTable(3);
  ElementTable e = Sentinels();
  DenormalizeLadder(1e20f, 1e20f, 3, g, e);
  EXPECT_EQ(std::fpclassify(e[1][1]), FP_SUBNORMAL);
  EXPECT_EQ(std::fpclassify(e[2][2]), FP_SUBNORMAL);
  EXPECT_GT(e[1][1], 0.0f);

  DenormalizeLadder(1e30f, 1e30f, 3, g, e);
  EXPECT_EQ(e[1][1], 0.0f);
  EXPECT_EQ(e[2][2], 0.0f);
}

}  // namespace
}  // namespace zd
