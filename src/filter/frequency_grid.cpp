// Logarithmic and linear frequency grids.
#include "filter/frequency_grid.h"

#include <cmath>
#include <cstdlib>

namespace zd {
namespace {

// A point this close to a whole number of decades from `from`, or to a
// power of ten, is taken as lying on it: the logarithms round by a few
// units in the last place, and a decade should read 1e+06, not
// 999999.9999999995.
constexpr double kDecadeSnap = 1e-9;
// 10^k is exact in a double up to here, so from·10^k is one rounding.
constexpr int kExactPowersOfTen = 22;

// from·10^k for a whole k, rounded once.
double DecadesAbove(double from, int k) {
  double power = 1.0;
  for (int i = 0; i < std::abs(k); ++i) power *= 10.0;
  return k >= 0 ? from * power : from / power;
}

// The power of ten that f lies on, when it does to within kDecadeSnap of a
// decade and that power is exact in a double; f itself otherwise.
double OnAPowerOfTen(double f) {
  const double decade = std::round(std::log10(f));
  if (std::abs(std::log10(f) - decade) > kDecadeSnap || std::abs(decade) > kExactPowersOfTen) {
    return f;
  }
  return DecadesAbove(1.0, static_cast<int>(decade));
}

}  // namespace

std::vector<double> FrequencyGrid(double from, double to, int points, FrequencyScale scale) {
  std::vector<double> grid;
  if (points < 1) return grid;
  grid.reserve(static_cast<std::size_t>(points));
  grid.push_back(from);
  if (points == 1) return grid;
  // Each point is computed from its index rather than by repeated steps, so
  // the rounding does not accumulate along the grid.
  const double steps = points - 1;
  if (scale == FrequencyScale::kLogarithmic) {
    const double log_from = std::log(from);
    const double log_span = std::log(to) - log_from;
    const double decade_span = std::log10(to) - std::log10(from);
    for (int i = 1; i < points - 1; ++i) {
      const double decades = (i / steps) * decade_span;
      const double whole = std::round(decades);
      if (std::abs(decades - whole) <= kDecadeSnap && std::abs(whole) <= kExactPowersOfTen) {
        grid.push_back(DecadesAbove(from, static_cast<int>(whole)));
      } else {
        grid.push_back(OnAPowerOfTen(std::exp(log_from + (i / steps) * log_span)));
      }
    }
  } else {
    for (int i = 1; i < points - 1; ++i) grid.push_back(from + (i / steps) * (to - from));
  }
  grid.push_back(to);
  return grid;
}

}  // namespace zd
