// Polynomials with real coefficients in ascending powers, their complex
// roots, and polynomials kept as their roots, in a floating-point type of
// the caller's choice: the synthesis of ladders runs its steps in double and
// in long double and compares them.
#pragma once

#include <complex>
#include <utility>
#include <vector>

namespace zd {

template <typename T>
using RealPolynomial = std::vector<T>;  // c[0] + c[1] x + ... + c[n] x^n

template <typename T>
RealPolynomial<T> MultiplyPolynomials(const RealPolynomial<T>& a, const RealPolynomial<T>& b);

// p(x) at a complex point, by Horner's rule.
template <typename T>
std::complex<T> EvaluatePolynomial(const RealPolynomial<T>& p, std::complex<T> x);

// The n roots of a polynomial of degree n whose leading coefficient is not
// zero, by the simultaneous (Aberth-Ehrlich) iteration, each then polished by
// Newton's method on the polynomial itself.
template <typename T>
std::vector<std::complex<T>> PolynomialRoots(const RealPolynomial<T>& p);

// The monic real polynomial of the given roots, in which every root that is
// not real comes with its conjugate; the imaginary parts that rounding
// leaves in the products are dropped.
template <typename T>
RealPolynomial<T> PolynomialFromRoots(const std::vector<std::complex<T>>& roots);

// A polynomial kept as its leading coefficient and its roots: its values
// and slopes come from the products of the factors, each exact to a
// rounding, where the coefficients would lose digits by cancellation.
template <typename T>
struct FactoredPolynomial {
  T lead = 1;
  std::vector<std::complex<T>> roots;

  // The value and the derivative with respect to s.
  std::pair<std::complex<T>, std::complex<T>> At(std::complex<T> s) const {
    std::complex<T> value = lead;
    std::complex<T> slope = 0;
    for (const std::complex<T>& r : roots) {
      slope = slope * (s - r) + value;
      value *= s - r;
    }
    return {value, slope};
  }
};

}  // namespace zd
