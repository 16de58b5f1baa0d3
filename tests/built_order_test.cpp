// The order chosen by the built ladder: checked against the loss of the
// stored element values worked out here by a chain of ABCD matrices in long
// double, independent of the nodal analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "filter/built_order.h"
#include "support/design_network.h"

namespace zd {
namespace {

using testing::DesignCase;
using testing::DesignElements;

// The terms of the designs the cases are built as: DesignCase's defaults.
constexpr BuiltLadderTerms kTerms{.source_resistance = 50.0f,
                                  .form = LadderForm::kShuntCapacitorInput};

// −10·log10 of the transducer gain of the ladder of the table's column,
// shunt and series elements alternating from the form's first one.
long double ChainLossDb(const DesignCase& d, long double frequency_hz) {
  using Complex = std::complex<long double>;
  const ElementTable e = DesignElements(d);
  const int column = ElementColumn(d.form);
  const long double w = 2.0L * std::numbers::pi_v<long double> * frequency_hz;
  Complex a = 1, b = 0, c = 0, dd = 1;
  for (int k = 1; k <= d.order; ++k) {
    const bool shunt = (k % 2 == 1) == (d.form == LadderForm::kShuntCapacitorInput);
    const long double value = e[k][column];
    if (shunt) {  // [[1, 0], [jwC, 1]] on the right
      const Complex y(0, w * value);
      a += b * y;
      c += dd * y;
    } else {  // [[1, jwL], [0, 1]] on the right
      const Complex z(0, w * value);
      b += a * z;
      dd += c * z;
    }
  }
  const long double rs = e[0][column], rl = e[d.order + 1][column];
  const Complex denominator = a * rl + b + c * rs * rl + dd * rs;
  const long double gain = 4.0L * rs * rl / std::norm(denominator);
  return -10.0L * std::log10(gain);
}

struct Requirement {
  FilterFamily family;
  double ripple_db;
  double fc, fs, as;
};

// The chosen order's built loss at fs meets As, the order below it does not,
// and the printed attenuation is that loss.
TEST(BuiltOrder, IsTheLowestOrderWhoseBuiltLadderMeetsTheRequirement) {
  const Requirement cases[] = {
      {FilterFamily::kTchebychev, 0.0012, 1e6, 3e6, 60.0},
      {FilterFamily::kTchebychev, 0.001, 1e6, 2e6, 40.0},
      {FilterFamily::kTchebychev, 0.01, 10.7e6, 21.4e6, 60.0},
      {FilterFamily::kTchebychev, 0.1, 1e6, 1.5e6, 50.0},
      {FilterFamily::kTchebychev, 0.5, 7e6, 14e6, 45.0},
      {FilterFamily::kTchebychev, 1.0, 1e3, 1.2e3, 30.0},
      {FilterFamily::kTchebychev, 3.0, 1e6, 4e6, 80.0},
      {FilterFamily::kButterworth, 0.0, 1e6, 2e6, 40.0},
      {FilterFamily::kButterworth, 0.0, 1e6, 10e6, 20.0},
      {FilterFamily::kButterworth, 0.0, 5e3, 8e3, 25.0},
  };
  for (const Requirement& c : cases) {
    const OrderRequirement r{.family = c.family,
                             .ripple_db = c.ripple_db,
                             .cutoff_hz = c.fc,
                             .stopband_hz = c.fs,
                             .attenuation_db = c.as};
    const OrderEstimate built = EstimateBuiltOrder(r, kTerms);
    ASSERT_EQ(built.refusal, OrderRefusal::kNone) << c.ripple_db << " " << c.fs;
    const auto design = [&](std::int64_t n) {
      return DesignCase{c.family,
                        static_cast<FilterOrder>(n),
                        static_cast<float>(c.ripple_db),
                        LadderForm::kShuntCapacitorInput,
                        50.0f,
                        static_cast<float>(c.fc)};
    };
    const long double loss = ChainLossDb(design(built.order), c.fs);
    EXPECT_GE(loss, c.as) << "order " << built.order;
    EXPECT_NEAR(built.attenuation_db, static_cast<double>(loss), 1e-9);
    EXPECT_NEAR(built.margin_db, static_cast<double>(loss) - c.as, 1e-9);
    if (built.order > kMinimumOrder) {
      EXPECT_LT(ChainLossDb(design(built.order - 1), c.fs), c.as) << "order " << built.order;
    }
  }
}

// The requirement that the ideal order-7 filter meets with margin prints
// the built ladder's 65.575022 dB, not the ideal 65.57116 dB.
TEST(BuiltOrder, PrintsTheBuiltLossNotTheIdeal) {
  const OrderRequirement r{.family = FilterFamily::kTchebychev,
                           .ripple_db = 0.0012,
                           .cutoff_hz = 1e6,
                           .stopband_hz = 3e6,
                           .attenuation_db = 60.0};
  const OrderEstimate built = EstimateBuiltOrder(r, kTerms);
  EXPECT_EQ(built.order, 7);
  EXPECT_NEAR(built.attenuation_db, 65.575022, 5e-7);
  EXPECT_NEAR(EstimateOrder(r).attenuation_db, 65.57116, 5e-6);
}

// A requirement that only the ideal highest order meets, with less than the
// stored values lose, is refused as needing more than the highest order.
TEST(BuiltOrder, ARequirementTheBuiltHighestOrderMissesIsAboveTheMaximum) {
  OrderRequirement r{.family = FilterFamily::kTchebychev,
                     .ripple_db = 0.0012,
                     .cutoff_hz = 1e6,
                     .stopband_hz = 1.5e6,
                     .attenuation_db = 0.0};
  const DesignCase highest{FilterFamily::kTchebychev,        kMaximumOrder, 0.0012f,
                           LadderForm::kShuntCapacitorInput, 50.0f,         1e6f};
  const double built_loss = static_cast<double>(ChainLossDb(highest, r.stopband_hz));
  r.attenuation_db = built_loss + 1e-7;
  const OrderEstimate built = EstimateBuiltOrder(r, kTerms);
  EXPECT_EQ(built.refusal, OrderRefusal::kOrderAboveMaximum);
  EXPECT_GT(built.order, kMaximumOrder);
  EXPECT_NEAR(built.attenuation_db, built_loss, 1e-9);
  EXPECT_LT(built.margin_db, 0.0);
}

}  // namespace
}  // namespace zd
