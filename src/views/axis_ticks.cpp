// 1-2-5 ticks.
#include "views/axis_ticks.h"

#include <array>
#include <cmath>

namespace zd {
namespace {

constexpr std::array<double, 3> kMantissas = {1.0, 2.0, 5.0};
constexpr double kDecade = 10.0;
// Ticks within this fraction of a step of an end still count as inside it.
constexpr double kEndSlack = 1e-9;

}  // namespace

std::vector<double> LogTicks(double lo, double hi) {
  std::vector<double> ticks;
  if (!(lo > 0.0) || !(hi >= lo)) return ticks;
  for (int e = static_cast<int>(std::floor(std::log10(lo))) - 1;
       e <= static_cast<int>(std::ceil(std::log10(hi))); ++e) {
    for (double m : kMantissas) {
      const double t = m * std::pow(kDecade, e);
      if (t >= lo * (1.0 - kEndSlack) && t <= hi * (1.0 + kEndSlack)) ticks.push_back(t);
    }
  }
  return ticks;
}

double NiceStep(double minimum) {
  if (!(minimum > 0.0)) return 1.0;
  double decade = std::pow(kDecade, std::floor(std::log10(minimum)));
  for (;; decade *= kDecade) {
    for (double m : kMantissas) {
      if (m * decade >= minimum * (1.0 - kEndSlack)) return m * decade;
    }
  }
}

std::vector<double> LinearTicks(double lo, double hi, int max_ticks) {
  std::vector<double> ticks;
  if (!(hi > lo) || max_ticks < 2) return ticks;
  const double step = NiceStep((hi - lo) / (max_ticks - 1));
  for (double k = std::ceil(lo / step - kEndSlack); k * step <= hi + kEndSlack * step; ++k) {
    ticks.push_back(k * step);
  }
  return ticks;
}

}  // namespace zd
