// The lowest order for a stopband attenuation, from the options that state
// it: the family, the ripple (Tchebychev), the cutoff, the stopband frequency
// and the attenuation wanted there. Shared by `zandrift order` and by the
// designs that take --fs and --as in place of --order.
#pragma once

#include "cli/design_options.h"
#include <vector>

#include "filter/design_data.h"
#include "filter/filter_band.h"
#include "filter/order_estimate.h"

namespace zd {

struct OrderFinding {
  OrderRequirement requirement;
  OrderEstimate estimate;  // never refused
  FilterOrder order = kMinimumOrder;
  // The band and each --fs with the attenuation the order reaches there
  // (the low-pass: its one fs and estimate.attenuation_db).
  FilterBand band;
  std::vector<double> stopband_hz;
  std::vector<double> attenuations_db;
};

// Needs --family, --fs and --as among the options, and the band's
// frequencies. A low-pass order is that of the built ladder; the other
// bands' the closed formulas' at the stopband frequencies mapped onto the
// prototype. Throws a Refusal for a value that is not accepted, for an fs
// in or at the edge of the passband, and for a
// requirement that needs more than the highest order (saying which order it
// needs and what the highest one reaches).
OrderFinding FindOrder(const DesignOptions& options);

// The order of a design: --order as typed, or the lowest order that meets
// --fs and --as for the design's family, ripple and cutoff. Throws a Refusal
// for both ways at once, for neither, for one of --fs and --as alone, and as
// FindOrder does.
FilterOrder ChooseOrder(const DesignOptions& options);

}  // namespace zd
