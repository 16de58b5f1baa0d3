// `zandrift yield --fit` against a brute force written here: every
// combination of the E12 values either side of each part of a Tchebychev
// ladder (its values from the closed-form prototype), analysed by chain
// matrices, the best nominal margin against the mask chosen.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "support/command_line_run.h"

namespace zd {
namespace {

using testing::RunCommandLine;
using Complex = std::complex<double>;

constexpr int kOrder = 5;
constexpr double kRippleDb = 0.1;
constexpr double kCutoffHz = 7.3e6;
constexpr double kStopbandHz = 14e6;
constexpr double kStopbandLossDb = 33.0;
constexpr double kPassbandLossDb = kRippleDb + 0.5;
constexpr double kOhms = 50.0;
constexpr double kFromHz = 1e6;
constexpr double kToHz = 30e6;
constexpr int kPoints = 41;

// The IEC 60063 E12 series.
constexpr double kE12[] = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};

// The Tchebychev low-pass prototype g1 .. gn (Matthaei, Young and Jones).
std::vector<double> TchebychevG(int n, double ripple_db) {
  const double beta = std::log(1.0 / std::tanh(ripple_db / (40.0 / std::log(10.0))));
  const double gamma = std::sinh(beta / (2 * n));
  std::vector<double> a(n + 1), b(n + 1), g(n + 1);
  for (int k = 1; k <= n; ++k) {
    a[k] = std::sin((2 * k - 1) * std::numbers::pi / (2 * n));
    b[k] = gamma * gamma + std::pow(std::sin(k * std::numbers::pi / n), 2);
  }
  g[1] = 2 * a[1] / gamma;
  for (int k = 2; k <= n; ++k) g[k] = 4 * a[k - 1] * a[k] / (b[k - 1] * g[k - 1]);
  return {g.begin() + 1, g.end()};
}

// The E12 values just below and just above x (one when x is one).
std::vector<double> Neighbours(double x) {
  const double decade = std::pow(10.0, std::floor(std::log10(x)));
  std::vector<double> all;
  for (double scale : {decade / 10, decade, decade * 10}) {
    for (double v : kE12) all.push_back(v * scale);
  }
  double below = 0, above = 0;
  for (double v : all) {
    if (v <= x * (1 + 1e-9)) below = v;
  }
  for (auto v = all.rbegin(); v != all.rend(); ++v) {
    if (*v >= x * (1 - 1e-9)) above = *v;
  }
  if (std::abs(below - above) < 1e-9 * x) return {below};
  return {below, above};
}

// Transducer gain of the shunt-C-first ladder between equal terminations.
double GainDb(const std::vector<double>& values, double hz) {
  const Complex jw(0.0, 2 * std::numbers::pi * hz);
  Complex a = 1, b = 0, c = 0, d = 1;
  for (std::size_t k = 0; k < values.size(); ++k) {
    // Shunt admittance or series impedance, chained on the right.
    if (k % 2 == 0) {
      const Complex y = jw * values[k];
      a += b * y;
      c += d * y;
    } else {
      const Complex z = jw * values[k];
      b += a * z;
      d += c * z;
    }
  }
  const Complex s21 = 2.0 / (a + b / kOhms + c * kOhms + d);
  return 20 * std::log10(std::abs(s21));
}

double Margin(const std::vector<double>& values) {
  std::vector<double> hz = {kCutoffHz, kStopbandHz};
  for (int i = 0; i < kPoints; ++i) {
    hz.push_back(kFromHz * std::pow(kToHz / kFromHz, double(i) / (kPoints - 1)));
  }
  double worst_pass = 0, least_stop = 1e9;
  for (double f : hz) {
    const double loss = -GainDb(values, f);
    if (f <= kCutoffHz * (1 + 1e-12)) worst_pass = std::max(worst_pass, loss);
    if (f >= kStopbandHz * (1 - 1e-12)) least_stop = std::min(least_stop, loss);
  }
  return std::min(kPassbandLossDb - worst_pass, least_stop - kStopbandLossDb);
}

TEST(CliYieldFit, PicksTheCombinationABruteForceFinds) {
  const std::vector<double> g = TchebychevG(kOrder, kRippleDb);
  const double w = 2 * std::numbers::pi * kCutoffHz;
  std::vector<std::vector<double>> choices;
  for (int k = 0; k < kOrder; ++k) {
    choices.push_back(Neighbours(k % 2 == 0 ? g[k] / (kOhms * w) : g[k] * kOhms / w));
  }
  std::vector<double> best, nearest;
  double best_margin = -1e9;
  for (unsigned combination = 0; combination < (1u << kOrder); ++combination) {
    std::vector<double> values;
    bool exists = true;
    for (int k = 0; k < kOrder; ++k) {
      const unsigned bit = (combination >> k) & 1u;
      if (bit >= choices[k].size()) exists = false;
      if (exists) values.push_back(choices[k][bit]);
    }
    if (!exists) continue;
    const double margin = Margin(values);
    if (margin > best_margin + 1e-9) best_margin = margin, best = values;
  }

  const auto run = RunCommandLine(
      {"yield", "-f",        "t",    "-r",    "0.1dB",    "-n",   "5",        "--fc",  "7.3MHz",
       "--fs",  "14MHz",     "--as", "33",    "--from",   "1MHz", "--to",     "30MHz", "--points",
       "41",    "--eseries", "E12",  "--fit", "--trials", "20",   "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json fit = nlohmann::json::parse(run.out)["fit"];
  ASSERT_EQ(fit["parts"].size(), static_cast<std::size_t>(kOrder));
  int changed = 0;
  for (int k = 0; k < kOrder; ++k) {
    const double fitted = fit["parts"][k]["fitted"].get<double>();
    EXPECT_NEAR(fitted, best[k], 1e-6 * best[k]) << "part " << k;
    changed += fit["parts"][k]["nearest"].get<double>() != fitted;
  }
  // The case is one where the best buy is not the nearest values.
  EXPECT_GT(changed, 0);
  EXPECT_NEAR(fit["fitted_margin_db"].get<double>(), best_margin, 1e-3);
  EXPECT_GT(fit["fitted_margin_db"].get<double>(), fit["nearest_margin_db"].get<double>());
}

TEST(CliYieldFit, RefusesWithoutASeries) {
  const auto run = RunCommandLine(
      {"yield", "-f", "b", "-n", "3", "--fc", "1MHz", "--fs", "3MHz", "--as", "20", "--fit"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(
      run.err,
      "zandrift: --fit needs --eseries, --eseries-c or --eseries-l: the series to fit from\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace zd
