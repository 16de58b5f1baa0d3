// The Butterworth (maximally flat) lowpass prototype g(0) .. g(n+1).
#pragma once

#include "filter/design_data.h"

namespace zd {

// Fills g(0) .. g(n+1) for 1 <= n <= 13; slots above n+1 keep their values.
void ComputeButterworthPrototype(FilterOrder n, PrototypeTable& g);

}  // namespace zd
