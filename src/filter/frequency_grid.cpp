// Logarithmic and linear frequency grids.
#include "filter/frequency_grid.h"

#include <cmath>

namespace zd {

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
    for (int i = 1; i < points - 1; ++i) {
      grid.push_back(std::exp(log_from + (i / steps) * log_span));
    }
  } else {
    for (int i = 1; i < points - 1; ++i) grid.push_back(from + (i / steps) * (to - from));
  }
  grid.push_back(to);
  return grid;
}

}  // namespace zd
