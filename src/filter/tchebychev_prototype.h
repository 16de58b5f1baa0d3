// The Tchebychev (equal-ripple) lowpass prototype g(0) .. g(n+1).
#pragma once

#include "filter/design_data.h"

namespace zd {

// Fills g(0) .. g(n+1) for 1 <= n <= 13 and a ripple in dB inside the working
// range (see ripple_range.h); scratch slots 1 .. n are rewritten. Slots above
// n+1 of g and above n of the scratch tables keep their values. For even n,
// g(n+1) is the load of the shunt-capacitor-input ladder relative to the
// source, below 1.
void ComputeTchebychevPrototype(FilterOrder n, PrototypeTable& g, float ripple,
                                TchebychevScratch& scratch);

}  // namespace zd
