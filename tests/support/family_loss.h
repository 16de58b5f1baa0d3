// The textbook loss of the two all-pole families, evaluated directly: the
// independent answer the designs, the order estimate and the simulated
// decks are measured against.
#pragma once

#include <cmath>

namespace zd::testing {

inline double TchebychevPolynomial(int n, double x) {
  if (std::abs(x) <= 1.0) return std::cos(n * std::acos(x));
  return std::cosh(n * std::acosh(x));
}

inline double RippleEpsilonSquared(double ripple_db) {
  return std::pow(10.0, ripple_db / 10.0) - 1.0;
}

// 10 log10(1 + (f/fc)^2n).
inline double ButterworthLossDb(int n, double ratio) {
  return 10.0 * std::log10(1.0 + std::pow(ratio, 2.0 * n));
}

// 10 log10(1 + eps^2 Tn(f/fc)^2).
inline double TchebychevLossDb(int n, double ripple_db, double ratio) {
  const double t = TchebychevPolynomial(n, ratio);
  return 10.0 * std::log10(1.0 + RippleEpsilonSquared(ripple_db) * t * t);
}

}  // namespace zd::testing
