// The band orders through the low-pass estimate on the prototype's axis.
#include "filter/band_order.h"

#include <algorithm>

namespace zd {

BandOrderEstimate EstimateBandOrder(const BandOrderRequirement& r) {
  BandOrderEstimate out;
  double nearest = 0.0;
  for (std::size_t i = 0; i < r.stopband_hz.size(); ++i) {
    const double w = PrototypeFrequency(r.band, r.stopband_hz[i]);
    if (!(w > 1.0)) {
      out.estimate.refusal = OrderRefusal::kStopbandNotAboveCutoff;
      out.stopband_index = i;
      return out;
    }
    if (i == 0 || w < nearest) nearest = w;
  }
  // The prototype's cutoff is 1 rad/s; its stopband frequency the nearest
  // mapped one.
  const OrderRequirement prototype{r.family, r.ripple_db, 1.0, nearest, r.attenuation_db};
  out.estimate = EstimateOrder(prototype);
  if (out.estimate.refusal != OrderRefusal::kNone &&
      out.estimate.refusal != OrderRefusal::kOrderAboveMaximum) {
    return out;
  }
  const int n = static_cast<int>(std::min<std::int64_t>(out.estimate.order, kMaximumOrder));
  for (double f : r.stopband_hz) {
    out.attenuations_db.push_back(
        IdealLossDb(r.family, n, r.ripple_db, 1.0, PrototypeFrequency(r.band, f)));
  }
  return out;
}

}  // namespace zd
