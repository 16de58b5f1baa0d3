// The built ladder's loss at fs, by the same prototype, denormalisation and
// network as the deck, and the order search over it.
#include "filter/built_order.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>

#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/entry_limits.h"
#include "filter/ladder_network.h"
#include "filter/response_analysis.h"
#include "filter/ripple_range.h"
#include "filter/tchebychev_prototype.h"

namespace zd {
namespace {

constexpr double kNotBuilt = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double BuiltLadderLossDb(const OrderRequirement& r, const BuiltLadderTerms& terms, FilterOrder n,
                         double frequency_hz) {
  PrototypeTable g{};
  if (r.family == FilterFamily::kButterworth) {
    ComputeButterworthPrototype(n, g);
  } else {
    const float ripple = static_cast<float>(r.ripple_db);
    if (!RippleIsAccepted(n, ripple)) return kNotBuilt;
    TchebychevScratch scratch;
    ComputeTchebychevPrototype(n, g, ripple, scratch);
  }
  const float fc = static_cast<float>(r.cutoff_hz);
  if (!LadderIsRepresentable(terms.source_resistance, fc, n, g)) return kNotBuilt;
  ElementTable elements{};
  DenormalizeLadder(terms.source_resistance, fc, n, g, elements);
  ResponseAnalyzer analyzer(BuildLadderNetwork(elements, n, terms.form));
  return -analyzer.At(frequency_hz, GroupDelay::kSkipped).gain_db;
}

OrderEstimate EstimateBuiltOrder(const OrderRequirement& r, const BuiltLadderTerms& terms) {
  const OrderEstimate ideal = EstimateOrder(r);
  if (ideal.refusal != OrderRefusal::kNone && ideal.refusal != OrderRefusal::kOrderAboveMaximum) {
    return ideal;
  }
  // Every order from the lowest: thirteen single-point analyses, and the
  // lowest built order is found even where the stored values give a lower
  // one more loss than the closed form.
  double loss = kNotBuilt;
  for (FilterOrder n = kMinimumOrder; n <= kMaximumOrder; ++n) {
    loss = BuiltLadderLossDb(r, terms, n, r.stopband_hz);
    if (loss >= r.attenuation_db) {
      return {.refusal = OrderRefusal::kNone,
              .order = n,
              .attenuation_db = loss,
              .margin_db = loss - r.attenuation_db};
    }
  }
  OrderEstimate short_of = ideal;
  short_of.refusal = OrderRefusal::kOrderAboveMaximum;
  short_of.order = std::max<std::int64_t>(ideal.order, kMaximumOrder + 1);
  short_of.attenuation_db = loss;
  short_of.margin_db = loss - r.attenuation_db;
  return short_of;
}

}  // namespace zd
