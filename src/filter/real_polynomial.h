// Polynomials with real coefficients in ascending powers, and their complex
// roots, in a floating-point type of the caller's choice: the synthesis of
// ladders runs the same steps in double and in long double and compares them.
#pragma once

#include <complex>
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

}  // namespace zd
