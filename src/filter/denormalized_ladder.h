// Denormalisation of a prototype into the element values of both ladder forms.
#pragma once

#include "filter/design_data.h"

namespace zd {

// Fills rows 0 .. n+1 of columns 1 (shunt-capacitor input) and 2
// (series-inductor input) of e from the source resistance rs (ohms), the
// cutoff frequency fc (hertz) and g(0) .. g(n+1). Columns 0 and 3 and rows
// above n+1 are not touched. Nothing is checked: values beyond the
// single-precision range become infinities or zeros (see ripple_range.h).
// The angular cutoff frequency as the denormalisation stores it: the single
// nearest fc times the stored 2 pi.
float CutoffOmega(float fc);

void DenormalizeLadder(float rs, float fc, FilterOrder n, const PrototypeTable& g, ElementTable& e);

}  // namespace zd
