// Each step of the expansion takes the pole at infinity of the ratio of two
// polynomials and goes on with the reciprocal of the rest; the digits it
// loses grow with the steps, so each end is expanded for half the ladder.
#include "filter/continued_fraction_elements.h"

#include <utility>

namespace zd {

// The elements by the continued fraction of Z = (E + F) / (E - F) about
// infinity on the coefficients: each step takes the pole at infinity of
// the ratio and goes on with the reciprocal of the rest, whose numerator
// loses a second degree only to rounding, which is dropped. At high orders
// this keeps a few digits only, fewer the further the step.
template <typename T>
std::vector<T> ContinuedFractionElements(const RealPolynomial<T>& e, const RealPolynomial<T>& f) {
  const std::size_t n = e.size() - 1;
  RealPolynomial<T> higher(e.size()), lower(e.size());
  for (std::size_t i = 0; i < e.size(); ++i) {
    higher[i] = e[i] - f[i];
    lower[i] = e[i] + f[i];
  }
  lower.pop_back();  // cancelled: f_n = -e_n
  std::vector<T> elements;
  for (std::size_t step = 1; step <= n; ++step) {
    const std::size_t d = lower.size() - 1;
    const T element = higher[d + 1] / lower[d];
    for (std::size_t i = 0; i <= d; ++i) higher[i + 1] -= element * lower[i];
    higher.pop_back();
    elements.push_back(element);
    if (step < n) {
      higher.pop_back();
      std::swap(higher, lower);
    }
  }
  return elements;
}

// The continued fraction loses digits step by step from the end it starts
// at, so the elements nearer the load are taken from the expansion of the
// output's immittance: S22 = -+F(-s) / E(s), its sign the one whose
// immittance has the pole at infinity of the last element. Its elements are
// those of the ladder scaled to a 1 ohm load.
template <typename T>
std::vector<T> ElementsFromBothEnds(const RealPolynomial<T>& e, const RealPolynomial<T>& f,
                                    T load) {
  const std::size_t n = e.size() - 1;
  std::vector<T> from_source = ContinuedFractionElements(e, f);
  RealPolynomial<T> mirrored(f.size());
  const T sign = n % 2 == 0 ? 1 : -1;
  for (std::size_t i = 0; i < f.size(); ++i) mirrored[i] = (i % 2 == 0 ? sign : -sign) * f[i];
  const std::vector<T> from_load = ContinuedFractionElements(e, mirrored);
  std::vector<T> elements = from_source;
  for (std::size_t k = n / 2 + 1; k <= n; ++k) {
    const T scaled = from_load[n - k];
    elements[k - 1] = k % 2 == 1 ? scaled / load : scaled * load;  // C, or L
  }
  return elements;
}

template std::vector<double> ContinuedFractionElements(const RealPolynomial<double>&,
                                                       const RealPolynomial<double>&);
template std::vector<long double> ContinuedFractionElements(const RealPolynomial<long double>&,
                                                            const RealPolynomial<long double>&);
template std::vector<double> ElementsFromBothEnds(const RealPolynomial<double>&,
                                                  const RealPolynomial<double>&, double);
template std::vector<long double> ElementsFromBothEnds(const RealPolynomial<long double>&,
                                                       const RealPolynomial<long double>&,
                                                       long double);

}  // namespace zd
