// The lowest order of a family that reaches a stopband attenuation: from the
// cutoff (the 3 dB frequency of a Butterworth design, the ripple edge of a
// Tchebychev one), a stopband frequency and the loss wanted there, with the
// attenuation that order reaches and the margin over the wanted loss.
#pragma once

#include <cstdint>

#include "filter/design_data.h"

namespace zd {

struct OrderRequirement {
  FilterFamily family = FilterFamily::kButterworth;
  double ripple_db = 0.0;       // Tchebychev only
  double cutoff_hz = 0.0;       // fc
  double stopband_hz = 0.0;     // fs
  double attenuation_db = 0.0;  // As, the least loss wanted at fs
};

enum class OrderRefusal {
  kNone,
  kStopbandNotAboveCutoff,  // fs <= fc (or either not a positive number)
  kAttenuationNotPositive,  // As <= 0 (or not a number)
  kRippleNotPositive,       // a Tchebychev ripple <= 0 (or not a number)
  kOrderAboveMaximum,       // more than kMaximumOrder needed; order says how many
};

struct OrderEstimate {
  OrderRefusal refusal = OrderRefusal::kNone;
  // The lowest order that meets the requirement; with kOrderAboveMaximum the
  // order it would need (saturated at kNeededOrderLimit); 0 for the other
  // refusals.
  std::int64_t order = 0;
  // The ideal loss at fs of that order, or of kMaximumOrder when more is
  // needed, and its excess over As: never below 0 when met, below 0 when
  // more than kMaximumOrder is needed.
  double attenuation_db = 0.0;
  double margin_db = 0.0;
};

// An order whose real-valued bound comes out within this fraction above an
// integer is taken as that integer: the formulas meet a requirement exactly
// at an integer order only up to rounding, and a met requirement must not be
// pushed to the next order by it. At the orders that matter this is far below
// a thousandth of a dB of attenuation.
constexpr double kOrderTolerance = 1e-9;

// Needed orders above this are reported as this.
constexpr std::int64_t kNeededOrderLimit = std::int64_t{1} << 53;

// The ideal transducer loss in dB of order n at f: 10·log10(1 + (f/fc)^2n)
// for Butterworth, 10·log10(1 + ε²·Tn²(f/fc)) with ε² = 10^(r/10) − 1 for
// Tchebychev. Evaluated in logarithms, so that high orders far into the
// stopband give their loss rather than an overflow.
double IdealLossDb(FilterFamily family, int n, double ripple_db, double cutoff_hz,
                   double frequency_hz);

OrderEstimate EstimateOrder(const OrderRequirement& requirement);

}  // namespace zd
