// Butterworth and Tchebychev ladders between unequal terminations, by the
// general synthesis: the gain shapes 1 / (1 + w^2n) and
// 1 / (1 + eps^2 T_n(w)^2) with the flat loss of the load.
#pragma once

#include <vector>

#include "filter/darlington_synthesis.h"
#include "filter/design_data.h"

namespace zd {

// 1 + x^n.
std::vector<long double> ButterworthGainPolynomial(FilterOrder n);
// 1 + eps^2 T_n(sqrt x)^2, eps^2 = 10^(ripple_db / 10) - 1.
std::vector<long double> TchebychevGainPolynomial(FilterOrder n, double ripple_db);

// The shunt-first ladder into a load of load_ratio times the source (g(n+1)).
// Butterworth and odd Tchebychev reach every ratio; even Tchebychev only
// those no nearer 1 than its equal-ripple load tanh^2(beta / 4).
LadderSynthesis ButterworthLadder(FilterOrder n, double load_ratio);
LadderSynthesis TchebychevLadder(FilterOrder n, double ripple_db, double load_ratio);

}  // namespace zd
