// The refinement of the elements of a shunt-first all-pole ladder on its
// reflection: Gauss-Newton until the ladder's reflection at its input is
// S11 = F / E at points of the right half-plane.
#pragma once

#include <vector>

#include "filter/real_polynomial.h"

namespace zd {

// g(0) .. g(n+1) with g(0) = 1 and the load g(n+1) held; g(1) .. g(n) are
// refined in place from a start a few digits off. False when they do not
// settle to the precision of T.
template <typename T>
bool RefineOnReflection(std::vector<T>& g, const FactoredPolynomial<T>& e,
                        const FactoredPolynomial<T>& f);

}  // namespace zd
