// The steps of the synthesis: the poles (from A, or given) and the
// reflection zeros (from A - K, polished on the factors of E, or given);
// starting elements from continued fractions on the coefficients (from both
// ends, each keeping its digits for the first half of its steps); then
// Gauss-Newton on
// the elements until the ladder's reflection is F / E at points of the right
// half-plane. The coefficients alone give the elements to a few digits at
// order 13, the refinement to the precision of the poles and zeros.
//
// The long double elements are returned. The refinement is run again in
// double from them, with the poles and zeros rounded to double: how far it
// moves them, scaled down by the ratio of the two precisions, estimates the
// error of the long double elements (the error of a fixed sequence of
// operations grows in proportion to the unit roundoff).
#include "filter/darlington_synthesis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>

#include "filter/continued_fraction_elements.h"
#include "filter/design_data.h"
#include "filter/real_polynomial.h"
#include "filter/reflection_refinement.h"

namespace zd {
namespace {

// Roots of A - K closer than this (relative, in units of the square root
// of the precision, which is what a double root comes out to) are one
// double root; their mean is accurate to the precision itself.
constexpr double kClusterWidthInRootPrecisions = 1e5;
// The flat loss may exceed the least A by this many roundings of A.
constexpr double kUnityGainRoundings = 1000.0;
// A root of A' (for the least A) or of A is taken as real and on the
// positive axis within this many roundings of its size.
constexpr double kRealAxisRoundings = 1e6;
// A load ratio typed in double (the equal-ripple load of an even Tchebychev
// gain) gives a flat loss within this of the least A that it reaches
// (relative to the terms of A there).
constexpr long double kLoadRoundingAllowance = 1e-12L;
// The load the synthesis reaches is that asked for within this, relative.
constexpr long double kLoadAgreement = 1e-6L;
// Newton steps for a reflection zero found from the coefficients.
constexpr int kZeroPolishSteps = 8;

template <typename T>
using Complex = std::complex<T>;

template <typename T>
struct Outcome {
  std::vector<T> g;
  SynthesisRefusal refusal = SynthesisRefusal::kNone;
  std::string reason;
};

template <typename T>
Outcome<T> Refuse(SynthesisRefusal refusal, std::string reason) {
  return {{}, refusal, std::move(reason)};
}

template <typename T>
bool OnPositiveRealAxis(Complex<T> x) {
  const T tolerance = static_cast<T>(kRealAxisRoundings) * std::numeric_limits<T>::epsilon();
  return x.real() >= 0 && std::abs(x.imag()) <= tolerance * std::max(T{1}, std::abs(x));
}

// The least value of A on w^2 >= 0 (at the origin or where A' vanishes),
// and the size of the terms of A there, which bounds its rounding.
template <typename T>
struct Least {
  T value;
  T magnitude;
};

template <typename T>
Least<T> LeastValue(const RealPolynomial<T>& a) {
  Least<T> least{a[0], std::abs(a[0])};
  RealPolynomial<T> slope;
  for (std::size_t i = 1; i < a.size(); ++i) slope.push_back(static_cast<T>(i) * a[i]);
  if (slope.size() < 2) return least;
  for (const Complex<T>& x : PolynomialRoots(slope)) {
    if (!OnPositiveRealAxis(x)) continue;
    const T value = EvaluatePolynomial(a, Complex<T>(x.real())).real();
    if (value < least.value) {
      T magnitude = 0, power = 1;
      for (T c : a) {
        magnitude += std::abs(c) * power;
        power *= x.real();
      }
      least = {value, magnitude};
    }
  }
  return least;
}

// A simple reflection zero refined by Newton's method on
// E(s) E(-s) - K from the factors of E: the coefficients of A - K come from
// sums of products of alternating sign and carry fewer digits than the
// factors do.
template <typename T>
Complex<T> PolishReflectionZero(Complex<T> s, const std::vector<Complex<T>>& poles, T a_lead, T k) {
  const FactoredPolynomial<T> e{std::sqrt(a_lead), poles};
  for (int step = 0; step < kZeroPolishSteps; ++step) {
    const auto [plus, plus_slope] = e.At(s);
    const auto [minus, minus_slope] = e.At(-s);
    const Complex<T> value = plus * minus - k;
    const Complex<T> slope = plus_slope * minus - plus * minus_slope;
    if (slope == Complex<T>(0)) break;
    const Complex<T> change = value / slope;
    if (!std::isfinite(std::abs(change))) break;
    s -= change;
    if (std::abs(change) <= std::numeric_limits<T>::epsilon() * std::abs(s)) break;
  }
  return s;
}

// A double zero of A - K on the positive axis, refined as the simple zero
// of A' by Newton's method: the two roots of A - K about it move within a
// square root of the precision, and so does their mean.
template <typename T>
T PolishDoubleZero(T x, const RealPolynomial<T>& a) {
  RealPolynomial<T> slope, curvature;
  for (std::size_t i = 1; i < a.size(); ++i) slope.push_back(static_cast<T>(i) * a[i]);
  for (std::size_t i = 1; i < slope.size(); ++i) curvature.push_back(static_cast<T>(i) * slope[i]);
  for (int step = 0; step < kZeroPolishSteps && !curvature.empty(); ++step) {
    const T d = EvaluatePolynomial(curvature, Complex<T>(x)).real();
    if (d == 0) break;
    const T change = EvaluatePolynomial(slope, Complex<T>(x)).real() / d;
    if (!std::isfinite(change)) break;
    x -= change;
    if (std::abs(change) <= std::numeric_limits<T>::epsilon() * std::abs(x)) break;
  }
  return x;
}

std::string Text(long double v) {
  std::ostringstream out;
  out.precision(10);
  out << static_cast<double>(v);
  return out.str();
}

// The poles and reflection zeros of a synthesis, kept for a rerun.
struct Singularities {
  std::vector<std::complex<long double>> poles;
  std::vector<std::complex<long double>> zeros;
};

// A rerun: the elements to refine from, and the poles and zeros (rounded to
// T) in place of those found from the gain.
struct Rerun {
  const std::vector<long double>* start = nullptr;
  const Singularities* singularities = nullptr;
};

template <typename T>
Outcome<T> Synthesise(const AllPoleGain& gain, Rerun rerun = {}, Singularities* found = nullptr) {
  const std::vector<long double>* start = rerun.start;
  RealPolynomial<T> a(gain.a.begin(), gain.a.end());
  while (a.size() > 1 && a.back() == T{0}) a.pop_back();
  const int n = static_cast<int>(a.size()) - 1;
  if (n < kMinimumOrder || n > kMaximumOrder || a.back() <= 0 || a[0] <= 0) {
    return Refuse<T>(SynthesisRefusal::kBadGain, "A(w^2) must be of degree 1 to 13, positive");
  }
  const T k = static_cast<T>(gain.flat_loss);
  if (!(k > 0)) return Refuse<T>(SynthesisRefusal::kBadGain, "the flat loss K must be above 0");

  std::vector<Complex<T>> poles;
  std::vector<Complex<T>> zeros;
  if (!rerun.singularities) {
    // E(s): the left-half-plane roots of A(-s^2), s = -sqrt(-x) for each root
    // x of A, or the roots of the denominator given.
    if (!gain.poles.empty()) {
      if (gain.poles.size() != a.size() - 1) {
        return Refuse<T>(SynthesisRefusal::kBadGain, "E(s) must have as many poles as A(w^2) has");
      }
      for (const std::complex<long double>& p : gain.poles) {
        if (!(p.real() < 0)) return Refuse<T>(SynthesisRefusal::kBadGain, "E(s) is not Hurwitz");
        poles.push_back(Complex<T>(static_cast<T>(p.real()), static_cast<T>(p.imag())));
      }
    } else if (!gain.denominator.empty()) {
      const RealPolynomial<T> given(gain.denominator.begin(), gain.denominator.end());
      if (given.size() != a.size()) {
        return Refuse<T>(SynthesisRefusal::kBadGain, "E(s) must be of the degree of A(w^2)");
      }
      for (const Complex<T>& p : PolynomialRoots(given)) {
        if (!(p.real() < 0)) return Refuse<T>(SynthesisRefusal::kBadGain, "E(s) is not Hurwitz");
        poles.push_back(p);
      }
    } else {
      for (const Complex<T>& x : PolynomialRoots(a)) {
        if (OnPositiveRealAxis(x)) {
          return Refuse<T>(SynthesisRefusal::kBadGain, "A(w^2) has a zero on the jw axis");
        }
        poles.push_back(-std::sqrt(-x));
      }
    }

    const Least<T> least = LeastValue(a);
    const T allowance = static_cast<T>(kUnityGainRoundings) * std::numeric_limits<T>::epsilon();
    if (k > least.value + allowance * least.magnitude) {
      return Refuse<T>(SynthesisRefusal::kGainAboveUnity,
                       "the flat loss K = " + Text(k) + " exceeds " + Text(least.value) +
                           ", the least of A(w^2): the gain would pass 1");
    }

    // F(s): the zeros of A(-s^2) - K. Those at the origin are the exact zeros
    // among the lowest coefficients; a double zero in w^2 on the positive axis
    // is a zero pair on the jw axis, shared by F(s) and F(-s); any other zero
    // x gives the mirror pair +-sqrt(-x), of which the rule takes one.
    if (gain.reflection_zeros.empty()) {
      RealPolynomial<T> r = a;
      r[0] -= k;
      if (r[0] < 0) r[0] = 0;  // K at the least A, which is A(0)
      std::size_t origin = 0;
      while (origin < r.size() - 1 && r[origin] == T{0}) ++origin;
      zeros.assign(origin, Complex<T>(0));
      const RealPolynomial<T> rest(r.begin() + static_cast<std::ptrdiff_t>(origin), r.end());
      // A double zero on the axis comes out as two roots a square root of the
      // precision apart, on the axis or off it: the roots that near the
      // positive real axis are paired in their order along it.
      const T width = static_cast<T>(kClusterWidthInRootPrecisions) *
                      std::sqrt(std::numeric_limits<T>::epsilon());
      std::vector<T> on_axis;
      for (const Complex<T>& x : PolynomialRoots(rest)) {
        if (x.real() > 0 && std::abs(x.imag()) <= width * std::abs(x)) {
          on_axis.push_back(x.real());
          continue;
        }
        const Complex<T> w = std::sqrt(-x);  // real part >= 0
        const Complex<T> zero = gain.zeros == ReflectionZeros::kLeftHalfPlane ? -w : w;
        zeros.push_back(PolishReflectionZero(zero, poles, static_cast<T>(gain.a.back()), k));
      }
      std::sort(on_axis.begin(), on_axis.end());
      for (std::size_t i = 0; i < on_axis.size(); i += 2) {
        if (i + 1 == on_axis.size() || on_axis[i + 1] - on_axis[i] > width * on_axis[i + 1]) {
          return Refuse<T>(SynthesisRefusal::kGainAboveUnity,
                           "the gain passes 1 near w = " + Text(std::sqrt(on_axis[i])));
        }
        const Complex<T> jw(0, std::sqrt(PolishDoubleZero((on_axis[i] + on_axis[i + 1]) / 2, a)));
        zeros.push_back(jw);
        zeros.push_back(std::conj(jw));
      }
    }
  }
  if (!gain.reflection_zeros.empty()) {
    zeros.assign(gain.reflection_zeros.begin(), gain.reflection_zeros.end());
  }
  if (rerun.singularities) {
    poles.assign(rerun.singularities->poles.begin(), rerun.singularities->poles.end());
    zeros.assign(rerun.singularities->zeros.begin(), rerun.singularities->zeros.end());
  }
  if (found) {
    found->poles.assign(poles.begin(), poles.end());
    found->zeros.assign(zeros.begin(), zeros.end());
  }
  if (static_cast<int>(zeros.size()) != n) {
    return Refuse<T>(SynthesisRefusal::kIllConditioned, "the reflection zeros cannot be separated");
  }
  // The work is done on the frequency scale s / w0, w0 the poles' geometric
  // mean distance from the origin, where the coefficients of E and F span
  // the fewest decades; the elements are scaled back (divided by w0) at the
  // end. Z depends on E and F only through their ratio: both are taken
  // monic but for the sign, f_n = -e_n, so that Z = (E + F) / (E - F)
  // vanishes at infinity, the shunt C first.
  T log_distance = 0;
  for (const Complex<T>& p : poles) log_distance += std::log(std::abs(p));
  const T w0 = std::exp(log_distance / static_cast<T>(n));
  for (Complex<T>& p : poles) p /= w0;
  for (Complex<T>& z : zeros) z /= w0;
  const RealPolynomial<T> e = PolynomialFromRoots(poles);
  RealPolynomial<T> f = PolynomialFromRoots(zeros);
  for (T& c : f) c = -c;

  const FactoredPolynomial<T> e_factored{T{1}, poles};
  const FactoredPolynomial<T> f_factored{T{-1}, zeros};
  // At DC the capacitors are open and the inductors short: Z(0) is the load.
  const Complex<T> e0 = e_factored.At(Complex<T>(0)).first;
  const Complex<T> f0 = f_factored.At(Complex<T>(0)).first;
  const T load = ((e0 + f0) / (e0 - f0)).real();
  // The start of the refinement: the elements given, or those of the
  // continued fractions from both ends (good to several digits at order 13).
  std::vector<T> g(static_cast<std::size_t>(n) + 2, T{1});
  auto settles = [&](const std::optional<std::vector<T>>& values) {
    if (!values) return false;
    for (T v : *values) {
      if (!(v > 0) || !std::isfinite(v)) return false;
    }
    std::copy(values->begin(), values->end(), g.begin() + 1);
    g[n + 1] = load;
    return RefineOnReflection(g, e_factored, f_factored);
  };
  bool settled = false;
  if (start) {
    std::vector<T> given(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) given[k - 1] = static_cast<T>((*start)[k]) * w0;
    settled = settles(given);
  } else {
    settled = settles(ElementsFromBothEnds(e, f, load));
  }
  if (!settled) {
    return Refuse<T>(SynthesisRefusal::kIllConditioned,
                     "the elements do not settle on the reflection of the gain");
  }
  for (int i = 1; i <= n + 1; ++i) {
    if (!(g[i] > 0) || !std::isfinite(g[i])) {
      return Refuse<T>(SynthesisRefusal::kNotALadder,
                       "element " + std::to_string(i) + " is not a positive finite value");
    }
  }
  for (int k = 1; k <= n; ++k) g[k] /= w0;
  return {g, SynthesisRefusal::kNone, {}};
}

}  // namespace

long double FlatLossOfLoadRatio(long double load_ratio) {
  return 4 * load_ratio / ((1 + load_ratio) * (1 + load_ratio));
}

LadderSynthesis SynthesiseAllPoleLadder(const AllPoleGain& gain) {
  LadderSynthesis result;
  Singularities singularities;
  const Outcome<long double> wide = Synthesise<long double>(gain, {}, &singularities);
  if (wide.refusal != SynthesisRefusal::kNone) {
    result.refusal = wide.refusal;
    result.reason = wide.reason;
    return result;
  }
  // The extraction again in double, from the long double poles and zeros
  // rounded to double and refined from the long double elements: how far
  // they move measures the conditioning of the elements on the poles and
  // zeros. (These are found to the working precision: the simple ones
  // polished by Newton's method on the factors or on A, the double ones as
  // the zeros of A'; a rerun of the root finding in double would measure
  // the double precision of the coefficients instead.)
  const Outcome<double> narrow = Synthesise<double>(gain, {&wide.g, &singularities});
  if (narrow.refusal != SynthesisRefusal::kNone) {
    result.refusal = SynthesisRefusal::kIllConditioned;
    result.reason = "the synthesis in double precision fails (" + narrow.reason +
                    "): the elements are too sensitive to be trusted";
    return result;
  }
  const double precision_ratio = static_cast<double>(std::numeric_limits<long double>::epsilon()) /
                                 std::numeric_limits<double>::epsilon();
  double worst = 0.0;
  for (std::size_t i = 0; i < wide.g.size(); ++i) {
    const long double difference = std::abs(static_cast<long double>(narrow.g[i]) - wide.g[i]);
    worst = std::max(worst, static_cast<double>(difference / wide.g[i]));
  }
  result.estimated_error = worst * precision_ratio;
  if (result.estimated_error > kSynthesisAccuracy) {
    result.refusal = SynthesisRefusal::kIllConditioned;
    result.reason = "the elements are found only to about " + Text(result.estimated_error) +
                    " relative, not " + Text(kSynthesisAccuracy);
    return result;
  }
  result.g.assign(wide.g.begin(), wide.g.end());
  return result;
}

LadderSynthesis SynthesiseAllPoleLadderForLoad(
    const std::vector<long double>& a, long double load_ratio,
    const std::vector<std::complex<long double>>& equal_ripple_zeros,
    const std::vector<std::complex<long double>>& poles) {
  LadderSynthesis result;
  if (!(load_ratio > 0) || !std::isfinite(load_ratio) || a.empty() || !(a[0] > 0)) {
    result.refusal = SynthesisRefusal::kBadGain;
    result.reason = "the load ratio must be positive and finite, A(0) positive";
    return result;
  }
  const bool above = load_ratio > 1;
  AllPoleGain gain{a,
                   {},
                   poles,
                   {},
                   a[0] * FlatLossOfLoadRatio(load_ratio),
                   above ? ReflectionZeros::kRightHalfPlane : ReflectionZeros::kLeftHalfPlane};
  const Least<long double> lowest = LeastValue<long double>(a);
  const long double least = lowest.value;
  if (gain.flat_loss > least + kLoadRoundingAllowance * lowest.magnitude) {
    // The nearest reachable ratio r0 on the same side: 4 r0 / (1 + r0)^2 = least / A(0).
    const long double q = std::sqrt(1 - least / a[0]);
    const long double below_ratio = (1 - q) / (1 + q);
    result.refusal = SynthesisRefusal::kLoadOutOfReach;
    result.reason = "a load of " + Text(load_ratio) +
                    " times the source is out of reach: at most " + Text(below_ratio) +
                    " (or, the series inductor first, at least " + Text(1 / below_ratio) + ")";
    return result;
  }
  // At the least A the zeros are those of the equal ripple, when given.
  if (gain.flat_loss >= least - kLoadRoundingAllowance * lowest.magnitude) {
    gain.reflection_zeros = equal_ripple_zeros;
  }
  result = SynthesiseAllPoleLadder(gain);
  if (result.refusal != SynthesisRefusal::kNone) return result;
  const long double load = result.g.back();
  if (std::abs(load - load_ratio) > kLoadAgreement * load_ratio) {
    result.refusal = SynthesisRefusal::kLoadOutOfReach;
    result.reason = "the shunt-first ladder of this gain reaches a load of " + Text(load) +
                    " times the source, not " + Text(load_ratio) +
                    " (the series-inductor-first one reaches " + Text(1 / load) + ")";
    result.g.clear();
  }
  return result;
}

}  // namespace zd
