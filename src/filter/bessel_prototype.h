// The Bessel (Thomson) low-pass of maximally flat delay: S21 = B(0) / B(s)
// with B the reverse Bessel polynomial, synthesised as a doubly terminated
// ladder between equal resistances.
#pragma once

#include <vector>

#include "filter/darlington_synthesis.h"
#include "filter/design_data.h"

namespace zd {

// Where the frequency scale puts 1 rad/s: at the half-power point of the
// gain, or where the delay at DC is 1 s.
enum class BesselNormalisation { kMagnitude, kDelay };

// The coefficients of B(s) in ascending powers, exact integers
// (2n - k)! / (2^(n-k) k! (n-k)!), n = 1 .. 13.
std::vector<long double> ReverseBesselPolynomial(FilterOrder n);

// E(s) = B(s) / B(0) on the frequency scale of the normalisation, ascending.
std::vector<long double> BesselDenominator(FilterOrder n, BesselNormalisation normalisation);

// A(w^2) = |E(jw)|^2.
std::vector<long double> BesselGainPolynomial(FilterOrder n, BesselNormalisation normalisation);

LadderSynthesis BesselLadder(FilterOrder n,
                             BesselNormalisation normalisation = BesselNormalisation::kMagnitude);

}  // namespace zd
