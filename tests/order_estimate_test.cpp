// The order estimate against the closed-form bounds of both families: at a
// requirement met exactly at an integer order, just beyond it, with fs a hair
// above fc, above the highest order, and the refusals.
#include "filter/order_estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/family_loss.h"

namespace zd {
namespace {

using testing::ButterworthLossDb;
using testing::TchebychevLossDb;

// The bounds of the two families as usually written, in extended precision.
long double ButterworthBound(long double as_db, long double ratio) {
  return std::log10(std::pow(10.0L, as_db / 10.0L) - 1.0L) / (2.0L * std::log10(ratio));
}

long double TchebychevBound(long double as_db, long double ripple_db, long double ratio) {
  const long double a = std::pow(10.0L, as_db / 10.0L) - 1.0L;
  const long double e = std::pow(10.0L, ripple_db / 10.0L) - 1.0L;
  return std::acosh(std::sqrt(a / e)) / std::acosh(ratio);
}

constexpr double kFc = 1e6;

OrderEstimate Butterworth(double fs, double as_db, double fc = kFc) {
  return EstimateOrder({.family = FilterFamily::kButterworth,
                        .cutoff_hz = fc,
                        .stopband_hz = fs,
                        .attenuation_db = as_db});
}

OrderEstimate Tchebychev(double ripple_db, double fs, double as_db, double fc = kFc) {
  return EstimateOrder({.family = FilterFamily::kTchebychev,
                        .ripple_db = ripple_db,
                        .cutoff_hz = fc,
                        .stopband_hz = fs,
                        .attenuation_db = as_db});
}

// A requirement equal to the loss an order reaches gives that order with no
// margin; a millionth of a dB more needs the next order, a millionth less
// still that one.
TEST(EstimateOrder, RequirementMetExactlyAtAnIntegerOrderAndJustBeyondIt) {
  for (double ratio : {1.5, 2.0, 10.0, 3.7}) {
    for (int n = 1; n <= 13; ++n) {
      SCOPED_TRACE("Butterworth n = " + std::to_string(n) + ", fs/fc = " + std::to_string(ratio));
      const double exact = ButterworthLossDb(n, ratio);
      const OrderEstimate at = Butterworth(ratio * kFc, exact);
      EXPECT_EQ(at.refusal, OrderRefusal::kNone);
      EXPECT_EQ(at.order, n);
      EXPECT_NEAR(at.attenuation_db, exact, 1e-9 * exact);
      EXPECT_GE(at.margin_db, 0.0);
      EXPECT_LT(at.margin_db, 1e-9 * exact);
      EXPECT_EQ(Butterworth(ratio * kFc, exact - 1e-6).order, n);
      EXPECT_EQ(Butterworth(ratio * kFc, exact + 1e-6).order, n + 1);
    }
  }
  for (double ripple : {0.01, 0.1, 0.5, 1.0, 3.0}) {
    for (double ratio : {1.2, 2.0, 5.0}) {
      for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE("Tchebychev n = " + std::to_string(n) + ", r = " + std::to_string(ripple) +
                     ", fs/fc = " + std::to_string(ratio));
        const double exact = TchebychevLossDb(n, ripple, ratio);
        if (exact <= ripple) continue;  // met by every order, checked below
        const OrderEstimate at = Tchebychev(ripple, ratio * kFc, exact);
        EXPECT_EQ(at.refusal, OrderRefusal::kNone);
        EXPECT_EQ(at.order, n);
        EXPECT_NEAR(at.attenuation_db, exact, 1e-9 * exact);
        EXPECT_GE(at.margin_db, 0.0);
        EXPECT_EQ(Tchebychev(ripple, ratio * kFc, exact - 1e-6).order, n);
        EXPECT_EQ(Tchebychev(ripple, ratio * kFc, exact + 1e-6).order, n + 1);
      }
    }
  }
}

// Away from integer orders the result is the ceiling of the usual bound, the
// attenuation the family's loss at that order and the margin their difference.
TEST(EstimateOrder, OrderIsTheCeilingOfTheBoundWithItsLossAndMargin) {
  struct Case {
    double ripple_db;  // 0 for Butterworth
    double fc;
    double fs;
    double as_db;
  };
  for (const Case& c :
       {Case{0, 1e6, 2e6, 40}, Case{0, 1e3, 3.3e3, 55}, Case{0, 7.3e6, 14e6, 40},
        Case{0, 10, 1e4, 100}, Case{0.1, 7.3e6, 14e6, 40}, Case{0.5, 1e6, 1.5e6, 60},
        Case{2, 455e3, 1e6, 33}, Case{0.01, 20, 100, 90}}) {
    const bool butterworth = c.ripple_db == 0;
    SCOPED_TRACE(std::to_string(c.ripple_db) + " dB, " + std::to_string(c.fs / c.fc));
    const OrderEstimate e = butterworth ? Butterworth(c.fs, c.as_db, c.fc)
                                        : Tchebychev(c.ripple_db, c.fs, c.as_db, c.fc);
    const long double bound = butterworth ? ButterworthBound(c.as_db, c.fs / c.fc)
                                          : TchebychevBound(c.as_db, c.ripple_db, c.fs / c.fc);
    ASSERT_EQ(e.refusal, OrderRefusal::kNone);
    EXPECT_EQ(e.order, static_cast<std::int64_t>(std::ceil(bound)));
    const double loss = butterworth ? ButterworthLossDb(e.order, c.fs / c.fc)
                                    : TchebychevLossDb(e.order, c.ripple_db, c.fs / c.fc);
    EXPECT_NEAR(e.attenuation_db, loss, 1e-9 * loss);
    EXPECT_NEAR(e.margin_db, loss - c.as_db, 1e-9 * loss);
    EXPECT_GT(e.margin_db, 0.0);
  }
  // The transmitter's harmonic filter: 0.1 dB to 7.3 MHz, 40 dB at 14 MHz.
  const OrderEstimate harmonic = Tchebychev(0.1, 14e6, 40, 7.3e6);
  EXPECT_EQ(harmonic.order, 6);
  EXPECT_NEAR(harmonic.attenuation_db, 43.7418, 1e-4);
}

// With fs one single-precision step above fc the loss at fs barely exceeds
// the loss at fc, so a requirement just above the cutoff loss needs an order
// in the tens of thousands, told exactly; one at or below it, order 1.
TEST(EstimateOrder, StopbandBarelyAboveTheCutoff) {
  const float fc = 1e6f;
  const float fs = std::nextafter(fc, 2 * fc);
  for (double as_db : {3.02, 3.5, 10.0}) {
    const OrderEstimate e = Butterworth(fs, as_db, fc);
    const long double bound = ButterworthBound(as_db, static_cast<long double>(fs) / fc);
    EXPECT_EQ(e.refusal, OrderRefusal::kOrderAboveMaximum) << as_db;
    EXPECT_EQ(e.order, static_cast<std::int64_t>(std::ceil(bound))) << as_db;
    EXPECT_GT(e.order, 10000) << as_db;
  }
  EXPECT_EQ(Butterworth(fs, 3.0, fc).order, 1);  // the 3 dB point is 3.0103 dB
  for (double as_db : {0.11, 1.0, 20.0}) {
    const OrderEstimate e = Tchebychev(0.1, fs, as_db, fc);
    const long double bound = TchebychevBound(as_db, 0.1, static_cast<long double>(fs) / fc);
    EXPECT_EQ(e.order, static_cast<std::int64_t>(std::ceil(bound))) << as_db;
    EXPECT_GT(e.order, 13) << as_db;
  }
  // At or below the ripple the loss beyond fc is enough for any order.
  EXPECT_EQ(Tchebychev(0.1, fs, 0.1, fc).order, 1);
  EXPECT_EQ(Tchebychev(1.0, fs, 0.5, fc).order, 1);
}

TEST(EstimateOrder, MoreThanThirteenIsRefusedWithTheOrderNeeded) {
  // 60 dB an octave-tenth above fc: log10(1e6 - 1) / (2 log10 1.1) = 72.47.
  const OrderEstimate b = Butterworth(1.1e6, 60);
  EXPECT_EQ(b.refusal, OrderRefusal::kOrderAboveMaximum);
  EXPECT_EQ(b.order, 73);
  EXPECT_NEAR(b.attenuation_db, ButterworthLossDb(13, 1.1), 1e-9);
  EXPECT_NEAR(b.margin_db, ButterworthLossDb(13, 1.1) - 60, 1e-9);
  // Met exactly at 14: refused, needing 14.
  const OrderEstimate t = Tchebychev(0.5, 1.2e6, TchebychevLossDb(14, 0.5, 1.2));
  EXPECT_EQ(t.refusal, OrderRefusal::kOrderAboveMaximum);
  EXPECT_EQ(t.order, 14);
  EXPECT_LT(t.margin_db, 0.0);
  // Met exactly at 13: the highest order, not refused.
  EXPECT_EQ(Tchebychev(0.5, 1.2e6, TchebychevLossDb(13, 0.5, 1.2)).refusal, OrderRefusal::kNone);
}

TEST(EstimateOrder, SmallRequirementsNeedOrderOne) {
  EXPECT_EQ(Butterworth(2e6, 1e-6).order, 1);
  EXPECT_EQ(Butterworth(1e12, 100).order, 1);  // 120 dB at 1e6 fc
  EXPECT_EQ(Tchebychev(3.0, 10e6, 3.5).order, 1);
}

TEST(EstimateOrder, RefusesStopbandAtOrBelowCutoffAndNonPositiveValues) {
  const double nan = std::nan("");
  struct Case {
    OrderRequirement requirement;
    OrderRefusal refusal;
  };
  const FilterFamily b = FilterFamily::kButterworth;
  const FilterFamily t = FilterFamily::kTchebychev;
  for (const Case& c : {
           Case{{b, 0, 1e6, 1e6, 40}, OrderRefusal::kStopbandNotAboveCutoff},
           Case{{b, 0, 1e6, 0.5e6, 40}, OrderRefusal::kStopbandNotAboveCutoff},
           Case{{t, 0.1, 1e6, 1e6, 40}, OrderRefusal::kStopbandNotAboveCutoff},
           Case{{b, 0, 0, 1e6, 40}, OrderRefusal::kStopbandNotAboveCutoff},
           Case{{b, 0, -1e6, 1e6, 40}, OrderRefusal::kStopbandNotAboveCutoff},
           Case{{b, 0, nan, 1e6, 40}, OrderRefusal::kStopbandNotAboveCutoff},
           Case{{b, 0, 1e6, nan, 40}, OrderRefusal::kStopbandNotAboveCutoff},
           Case{{b, 0, 1e6, INFINITY, 40}, OrderRefusal::kStopbandNotAboveCutoff},
           Case{{b, 0, 1e6, 2e6, 0}, OrderRefusal::kAttenuationNotPositive},
           Case{{b, 0, 1e6, 2e6, -3}, OrderRefusal::kAttenuationNotPositive},
           Case{{t, 0.1, 1e6, 2e6, nan}, OrderRefusal::kAttenuationNotPositive},
           Case{{t, 0, 1e6, 2e6, 40}, OrderRefusal::kRippleNotPositive},
           Case{{t, -0.5, 1e6, 2e6, 40}, OrderRefusal::kRippleNotPositive},
       }) {
    const OrderEstimate e = EstimateOrder(c.requirement);
    EXPECT_EQ(e.refusal, c.refusal) << c.requirement.cutoff_hz << " " << c.requirement.stopband_hz
                                    << " " << c.requirement.attenuation_db;
    EXPECT_EQ(e.order, 0);
  }
}

// The loss in logarithms agrees with the direct formula where that is finite
// and keeps going where it overflows.
TEST(IdealLossDb, MatchesTheFormulasAndSurvivesTheirOverflow) {
  for (int n : {1, 4, 13}) {
    for (double ratio : {0.1, 0.5, 0.9, 1.0, 1.3, 4.0, 100.0}) {
      EXPECT_NEAR(IdealLossDb(FilterFamily::kButterworth, n, 0, kFc, ratio * kFc),
                  ButterworthLossDb(n, ratio), 1e-10)
          << n << " " << ratio;
      EXPECT_NEAR(IdealLossDb(FilterFamily::kTchebychev, n, 0.5, kFc, ratio * kFc),
                  TchebychevLossDb(n, 0.5, ratio), 1e-10)
          << n << " " << ratio;
    }
  }
  // Butterworth far out: 20·n·log10(x) dB.
  EXPECT_NEAR(IdealLossDb(FilterFamily::kButterworth, 13, 0, 1.0, 1e30), 20.0 * 13 * 30, 1e-9);
  // Tchebychev far out: 10·log10(ε²) + 20·log10(Tn(x)) with Tn(x) ≈ (2x)^n / 2.
  const double eps2 = std::pow(10.0, 0.01) - 1.0;
  EXPECT_NEAR(IdealLossDb(FilterFamily::kTchebychev, 13, 0.1, 1.0, 1e30),
              10.0 * std::log10(eps2) + 20.0 * (13 * std::log10(2e30) - std::log10(2.0)), 1e-9);
  // A zero of the Tchebychev polynomial in the passband is no loss at all.
  EXPECT_NEAR(IdealLossDb(FilterFamily::kTchebychev, 1, 1.0, kFc, 0.0), 0.0, 1e-15);
}

}  // namespace
}  // namespace zd
