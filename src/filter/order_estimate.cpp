// The order bounds of both families, worked in natural logarithms from the
// relative distance (fs − fc)/fc, so that fs just above fc and very large
// attenuations keep their accuracy instead of cancelling or overflowing.
#include "filter/order_estimate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zd {
namespace {

constexpr double kLn10 = std::numbers::ln10;
constexpr double kDbPerNeper = 10.0 / kLn10;  // 10·log10(e^x) = kDbPerNeper·x
// Above this argument cosh(y) is e^y/2 to the last bit of a double.
constexpr double kCoshIsHalfExp = 40.0;

// ln(10^(db/10) − 1) for db > 0.
double LnPowerRatioMinusOne(double db) {
  const double x = db / 10.0 * kLn10;
  return x + std::log(-std::expm1(-x));
}

// ln(1 + e^x), exact at both ends.
double Softplus(double x) { return x > 0 ? x + std::log1p(std::exp(-x)) : std::log1p(std::exp(x)); }

// acosh(1 + d) for d >= 0, without the cancellation of acosh near 1.
double AcoshOnePlus(double d) { return std::log1p(d + std::sqrt(d * (2.0 + d))); }

// acosh(e^h) for h >= 0.
double AcoshOfExp(double h) {
  return h > kCoshIsHalfExp ? h + std::numbers::ln2 : AcoshOnePlus(std::expm1(h));
}

// ln(cosh(y)²) for y >= 0.
double LnCoshSquared(double y) {
  return 2.0 * (y + std::log1p(std::exp(-2.0 * y)) - std::numbers::ln2);
}

bool IsPositive(double x) { return x > 0 && std::isfinite(x); }

// The real-valued order at which the requirement is met exactly.
double OrderBound(const OrderRequirement& r) {
  const double stopband_distance = (r.stopband_hz - r.cutoff_hz) / r.cutoff_hz;
  const double ln_as = LnPowerRatioMinusOne(r.attenuation_db);
  if (r.family == FilterFamily::kButterworth) {
    return ln_as / (2.0 * std::log1p(stopband_distance));
  }
  const double ln_ratio = ln_as - LnPowerRatioMinusOne(r.ripple_db);
  // At or below the ripple every order meets it: the loss beyond fc exceeds it.
  if (ln_ratio <= 0) return 0.0;
  return AcoshOfExp(0.5 * ln_ratio) / AcoshOnePlus(stopband_distance);
}

}  // namespace

double IdealLossDb(FilterFamily family, int n, double ripple_db, double cutoff_hz,
                   double frequency_hz) {
  const double x = frequency_hz / cutoff_hz;
  if (family == FilterFamily::kButterworth) return kDbPerNeper * Softplus(2.0 * n * std::log(x));
  double ln_t_squared;
  if (x <= 1.0) {
    ln_t_squared = 2.0 * std::log(std::abs(std::cos(n * std::acos(x))));
  } else {
    ln_t_squared = LnCoshSquared(n * AcoshOnePlus((frequency_hz - cutoff_hz) / cutoff_hz));
  }
  return kDbPerNeper * Softplus(LnPowerRatioMinusOne(ripple_db) + ln_t_squared);
}

OrderEstimate EstimateOrder(const OrderRequirement& r) {
  if (!IsPositive(r.cutoff_hz) || !IsPositive(r.stopband_hz) || !(r.stopband_hz > r.cutoff_hz)) {
    return {.refusal = OrderRefusal::kStopbandNotAboveCutoff};
  }
  if (!IsPositive(r.attenuation_db)) return {.refusal = OrderRefusal::kAttenuationNotPositive};
  if (r.family == FilterFamily::kTchebychev && !IsPositive(r.ripple_db)) {
    return {.refusal = OrderRefusal::kRippleNotPositive};
  }

  const double bound = OrderBound(r) * (1.0 - kOrderTolerance);
  const double needed =
      std::clamp(std::ceil(bound), double{kMinimumOrder}, static_cast<double>(kNeededOrderLimit));
  OrderEstimate estimate;
  estimate.order = static_cast<std::int64_t>(needed);
  const bool too_high = estimate.order > kMaximumOrder;
  if (too_high) estimate.refusal = OrderRefusal::kOrderAboveMaximum;
  const int shown = too_high ? int{kMaximumOrder} : static_cast<int>(estimate.order);
  estimate.attenuation_db = IdealLossDb(r.family, shown, r.ripple_db, r.cutoff_hz, r.stopband_hz);
  estimate.margin_db = estimate.attenuation_db - r.attenuation_db;
  // A requirement taken as met within the tolerance has no shortfall.
  if (!too_high) estimate.margin_db = std::max(estimate.margin_db, 0.0);
  return estimate;
}

}  // namespace zd
