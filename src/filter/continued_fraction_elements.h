// Element values of a shunt-first all-pole ladder by the continued-fraction
// (Cauer) expansion of its input and output immittances on the
// coefficients of E and F (S11 = F / E, f_n = -e_n): good to several digits
// at order 13, a start for the refinement.
#pragma once

#include <vector>

#include "filter/real_polynomial.h"

namespace zd {

// g(1) .. g(n) from the source end alone.
template <typename T>
std::vector<T> ContinuedFractionElements(const RealPolynomial<T>& e, const RealPolynomial<T>& f);

// g(1) .. g(n): the first half from the source end, the rest from the load
// end of the ladder into the load (times the source) given.
template <typename T>
std::vector<T> ElementsFromBothEnds(const RealPolynomial<T>& e, const RealPolynomial<T>& f, T load);

}  // namespace zd
