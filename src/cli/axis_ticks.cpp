// 1-2-5 ticks and SI-prefixed labels.
#include "cli/axis_ticks.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zd {
namespace {

constexpr std::array<double, 3> kMantissas = {1.0, 2.0, 5.0};
constexpr double kDecade = 10.0;
// Ticks within this fraction of a step of an end still count as inside it.
constexpr double kEndSlack = 1e-9;

struct Prefix {
  int exponent;
  const char* symbol;
};

constexpr std::array<Prefix, 11> kPrefixes = {{
    {-15, "f"}, {-12, "p"}, {-9, "n"}, {-6, "u"}, {-3, "m"}, {0, ""},
    {3, "k"}, {6, "M"}, {9, "G"}, {12, "T"}, {15, "P"},
}};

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

std::string SiLabel(double value) {
  if (value == 0.0) return "0";
  if (!std::isfinite(value)) return "?";
  const double magnitude = std::abs(value);
  // The prefix of the largest power of 1000 not above the magnitude, so 999
  // stays "999" and 1000 becomes "1k"; a rounding of 999.7 to three digits
  // carries into the next prefix.
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < kPrefixes.size(); ++i) {
    if (magnitude >= std::pow(kDecade, kPrefixes[i].exponent) * (1.0 - kEndSlack)) chosen = i;
  }
  char digits[32];
  const auto print = [&] {
    std::snprintf(digits, sizeof digits, "%.3g", value / std::pow(kDecade, kPrefixes[chosen].exponent));
  };
  print();
  if (std::abs(std::strtod(digits, nullptr)) >= 1000.0 && chosen + 1 < kPrefixes.size()) {
    ++chosen;
    print();
  }
  return std::string(digits) + kPrefixes[chosen].symbol;
}

}  // namespace zd
