// The lowest order for a stopband attenuation, from the options that state
// it: the family, the ripple (Tchebychev), the cutoff, the stopband frequency
// and the attenuation wanted there. Shared by `zandrift order` and by the
// designs that take --fs and --as in place of --order.
#pragma once

#include "cli/design_options.h"
#include "filter/design_data.h"
#include "filter/order_estimate.h"

namespace zd {

struct OrderFinding {
  OrderRequirement requirement;
  OrderEstimate estimate;  // never refused
  FilterOrder order = kMinimumOrder;
};

// Needs --family, --fc, --fs and --as among the options. Throws a Refusal
// for a value that is not accepted, for fs at or below fc, and for a
// requirement that needs more than the highest order (saying which order it
// needs and what the highest one reaches).
OrderFinding FindOrder(const DesignOptions& options);

// The order of a design: --order as typed, or the lowest order that meets
// --fs and --as for the design's family, ripple and cutoff. Throws a Refusal
// for both ways at once, for neither, for one of --fs and --as alone, and as
// FindOrder does.
FilterOrder ChooseOrder(const DesignOptions& options);

}  // namespace zd
