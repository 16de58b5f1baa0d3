// The low-pass prototype values g(0) .. g(n+1) of the two all-pole families
// in double precision, for the designs of the other bands (the low-pass
// designs keep the single-precision values of their element tables).
#pragma once

#include <vector>

#include "filter/design_data.h"

namespace zd {

// g(k) = 2 sin((2k - 1) pi / 2n), g(0) = g(n+1) = 1.
std::vector<double> ButterworthPrototypeValues(FilterOrder n);

// The equal-ripple values for a ripple in dB, the edge of the ripple band at
// 1 rad/s. For even n, g(n+1) is the load of the shunt-first ladder,
// tanh^2(beta / 4), below 1, as in the design's element table.
std::vector<double> TchebychevPrototypeValues(FilterOrder n, double ripple_db);

std::vector<double> PrototypeValues(FilterFamily family, FilterOrder n, double ripple_db);

}  // namespace zd
