// The order chosen by the ladder that is actually built: the lowest order
// whose stored design (its single-precision prototype and element values)
// has, as analysed, at least the wanted loss at the stopband frequency.
// The closed-form bound of order_estimate.h only says where to start: the
// stored values move the built loss by up to a few thousandths of a dB, so
// a requirement the ideal filter meets with no margin can be missed.
#pragma once

#include "filter/design_data.h"
#include "filter/order_estimate.h"

namespace zd {

// What a design needs beside the requirement to be built as `design`
// builds it.
struct BuiltLadderTerms {
  float source_resistance = 50.0f;
  LadderForm form = LadderForm::kShuntCapacitorInput;
};

// The loss (−transducer gain, dB) at frequency_hz of the ladder of order n
// built for the requirement's family, ripple and cutoff; NaN when that
// order cannot be built (a ripple or value outside the working ranges).
double BuiltLadderLossDb(const OrderRequirement& requirement, const BuiltLadderTerms& terms,
                         FilterOrder n, double frequency_hz);

// As EstimateOrder, with the order and its attenuation and margin those of
// the built ladder: the lowest order up to kMaximumOrder whose built loss at
// fs is at least As. When none is, kOrderAboveMaximum with the order the
// closed form needs (at least kMaximumOrder + 1) and the built loss of the
// highest order.
OrderEstimate EstimateBuiltOrder(const OrderRequirement& requirement,
                                 const BuiltLadderTerms& terms);

}  // namespace zd
