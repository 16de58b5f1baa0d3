// The doubly terminated all-pole low-pass ladder of a transducer gain
// |S21(jw)|^2 = K / A(w^2), found by Darlington's method: the reflection
// |S11|^2 = (A - K) / A, the Hurwitz denominator E(s) and the numerator F(s)
// of S11 = F / E from the roots of A(-s^2) and A(-s^2) - K, the input
// impedance Z = (E + F) / (E - F) of the ladder at a 1 ohm source, and its
// elements: the continued-fraction (Cauer) expansions of its input and
// output immittances give them to a few digits, a fit of the ladder's
// reflection to F / E to the precision of the poles and zeros.
#pragma once

#include <complex>
#include <string>
#include <vector>

namespace zd {

// Which half of each mirror pair of reflection zeros off the jw axis S11
// takes (the zeros on the axis and at the origin are shared by both). The
// left half gives the minimum-phase reflection. With a flat loss the choice
// also decides the side of the load: for the shunt-first ladder of a
// Butterworth or odd Tchebychev gain the left half gives a load below the
// source, the right half one above it.
enum class ReflectionZeros { kLeftHalfPlane, kRightHalfPlane };

struct AllPoleGain {
  // A(w^2) in ascending powers of w^2, of degree n (1 .. 13), positive for
  // w^2 >= 0.
  std::vector<long double> a;
  // The Hurwitz denominator E(s) with |E(jw)|^2 = A(w^2), in ascending
  // powers of s, where it is known: its roots are better found from its own
  // coefficients than from those of A. Empty: E is found from A.
  std::vector<long double> denominator;
  // The roots of E(s) where they are known better still (n of them, in the
  // left half-plane, with their conjugates); empty: found from E or A.
  std::vector<std::complex<long double>> poles;
  // The zeros of S11 where they are known in closed form (n of them, with
  // their conjugates); empty: found from A - K by the rule below.
  std::vector<std::complex<long double>> reflection_zeros;
  // The flat loss K = 4 Rs RL / (Rs + RL)^2, 0 < K <= min A.
  long double flat_loss = 1.0L;
  ReflectionZeros zeros = ReflectionZeros::kLeftHalfPlane;
};

enum class SynthesisRefusal {
  kNone,
  kBadGain,         // no degree 1 .. 13, or A not positive on the jw axis
  kGainAboveUnity,  // K / A exceeds 1 somewhere: more than a passive ladder can deliver
  kLoadOutOfReach,  // the load asked for is not that of a ladder of the gain
  kNotALadder,      // an element came out zero, negative or infinite
  kIllConditioned,  // the elements cannot be found to the required accuracy
};

struct LadderSynthesis {
  // g(0) .. g(n+1) of the shunt-first ladder: g(0) = 1 the source, g(1) the
  // shunt C next to it, and g(n+1) the load resistance, as in
  // PrototypeValues (NormalisedLowPassLadder builds either form from them).
  std::vector<double> g;
  SynthesisRefusal refusal = SynthesisRefusal::kNone;
  std::string reason;  // for a refusal: what was wrong, with the limit passed
  // The largest relative change of an element when the fit is run again in
  // double (from the long double elements, poles and zeros), scaled by the
  // ratio of the two precisions: the estimated relative error of the long
  // double elements that comes of their conditioning on the poles and zeros.
  double estimated_error = 0.0;
};

// The largest estimated relative error of an element that is accepted.
inline constexpr double kSynthesisAccuracy = 1e-9;

LadderSynthesis SynthesiseAllPoleLadder(const AllPoleGain& gain);

// The shunt-first ladder of the gain shape 1 / A(w^2) into a load of
// load_ratio times the source: the flat loss that gives that load at DC,
// K = A(0) 4 r / (1 + r)^2, and the reflection zeros on the side of the
// load. Refused, naming the nearest reachable ratio, when no passive ladder
// reaches the load (the least A is below A(0), as in an even Tchebychev
// gain, and the ratio is too near 1), or when the shunt-first ladder has its
// load on the other side of the source: at an even order the mirror image of
// a pair of zeros leaves F(0) as it was, and the load stays below the source
// (the series-first ladder, the dual, has the reciprocal load).
// equal_ripple_zeros: the zeros of S11 in closed form for a flat loss at
// the least A (the double zeros on the jw axis, which the roots of A - K
// give only to about 1e-10), and poles: the roots of E in closed form, if
// known.
LadderSynthesis SynthesiseAllPoleLadderForLoad(
    const std::vector<long double>& a, long double load_ratio,
    const std::vector<std::complex<long double>>& equal_ripple_zeros = {},
    const std::vector<std::complex<long double>>& poles = {});

// The flat loss 4 r / (1 + r)^2 of a load r times the source.
long double FlatLossOfLoadRatio(long double load_ratio);

}  // namespace zd
