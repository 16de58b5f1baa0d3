// The working ranges of the numerical work: which ripples, source resistances
// and cutoff frequencies give a design of finite, non-zero values. Each test
// runs the computation itself on copies, so the ranges are exactly those of
// the stored arithmetic rather than estimates.
#pragma once

#include "filter/design_data.h"

namespace zd {

// Which of the element values and loads of both columns of DenormalizeLadder
// are finite and which are non-zero.
struct LadderCheck {
  bool all_finite = true;
  bool all_non_zero = true;
};
LadderCheck CheckLadder(float rs, float fc, FilterOrder n, const PrototypeTable& g);

// True when the Tchebychev prototype of order n at this ripple (dB) has every
// coefficient finite and above zero. Below about 1.04e-6 dB the stored tanh is
// 0, above roughly 122 to 147 dB (by order) gamma is 0, and far above that the
// exponential overflows; each of these ends in a coefficient that is 0,
// infinite or NaN, so the coefficients alone decide.
bool RippleIsComputable(FilterOrder n, float ripple);

// True when DenormalizeLadder gives, in both columns, element values and loads
// that are all finite and non-zero (subnormal values are accepted). An
// infinite or zero omega, KL or KC always shows in the elements, which are
// g(k) times KL or KC.
bool LadderIsRepresentable(float rs, float fc, FilterOrder n, const PrototypeTable& g);

// True when at least one positive cutoff frequency makes the ladder of this
// source resistance representable.
bool SourceResistanceIsUsable(float rs, FilterOrder n, const PrototypeTable& g);

}  // namespace zd
