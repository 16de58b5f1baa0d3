// In-process cost of the tolerance analysis of an order-13 Tchebychev
// low-pass (0.5 dB, 50 ohm, 1 MHz, E24 parts, inductors of Q 100),
// 201 points from 100 kHz to 10 MHz: 10,000 Monte Carlo trials (5 %
// Gaussian parts, with the envelope and the figure spreads) on the machine's
// threads and on one, the part sensitivities, the yields with one part at
// a time bought at 1 % (13 more runs of 10,000 trials), and the exhaustive fit of the
// standard values (2^13 combinations). The best of a few rounds, in
// milliseconds. With a path it also writes an ngspice deck of the same
// ladder whose .control loop draws every part and runs the same AC sweep
// per trial (bench/yield_bench.sh times it).
//
// Build and run, after building the project in build/ (or bench/yield_bench.sh):
//   g++ -std=c++20 -O2 -ffp-contract=off -Isrc bench/yield_bench.cpp \
//     build/libzandrift_filter.a build/libzandrift_text.a build/libzandrift_platform.a \
//     -lpthread -o /tmp/yield_bench && /tmp/yield_bench [DECK.cir]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "filter/frequency_grid.h"
#include "filter/ladder_design.h"
#include "filter/realised_model_ladder.h"
#include "filter/sensitivity.h"
#include "filter/standard_value_fit.h"
#include "filter/yield_analysis.h"

namespace {

using namespace zd;

constexpr int kTrials = 10000;
constexpr int kPoints = 201;
constexpr int kRounds = 5;
constexpr double kTolerancePercent = 5.0;

double BestMilliseconds(int rounds, const std::function<void()>& work) {
  double best = 1e300;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto stop = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(stop - start).count());
  }
  return best;
}

std::string Exact(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The ladder's elements, and a loop that draws each L and C as the analysis
// does (nominal times 1 + sigma gauss, sigma a third of the tolerance; the
// loss resistors are left as they are) and runs the AC sweep per trial.
void WriteSpiceMonteCarlo(const std::string& path, const Ladder& ladder, int trials) {
  std::ofstream deck(path);
  deck << "* order-13 Monte Carlo\nIGEN 0 1 AC 1\n";
  const Network network = BuildModelNetwork(ladder);
  for (const NetworkElement& e : network.elements) {
    deck << e.name << " " << e.node_a << " " << e.node_b << " " << Exact(e.value) << "\n";
  }
  const double sigma = kTolerancePercent / 100.0 / 3.0;
  deck << ".control\nset noaskquit\nlet run = 0\ndowhile run < " << trials << "\n";
  for (const NetworkElement& e : network.elements) {
    if (e.kind == ElementKind::kResistor) continue;
    deck << "  alter " << e.name << " = " << Exact(e.value) << " * (1 + " << Exact(sigma)
         << " * sgauss(0))\n";
  }
  deck << "  ac dec 100 1e5 1e7\n  destroy all\n  let run = run + 1\nend\nquit\n.endc\n.END\n";
}

}  // namespace

int main(int argc, char** argv) {
  const FilterBand band = LowPassBand(1e6);
  PartChoice parts;
  parts.capacitor_series = ESeries::kE24;
  parts.inductor_series = ESeries::kE24;
  parts.inductor_q = 100.0f;
  const Ladder nominal = DesignLadder(
      {FilterFamily::kTchebychev, 13, 0.5, LadderForm::kShuntCapacitorInput, 50.0, band});
  const Ladder bought = RealiseModelLadder(nominal, parts, band.cutoff_hz);
  const std::vector<double> grid = FrequencyGrid(1e5, 1e7, kPoints, FrequencyScale::kLogarithmic);
  const YieldMask mask{6.0, 1.3e6, 60.0, std::nullopt};
  const PartTolerance tolerance{kTolerancePercent, kTolerancePercent};

  YieldResult result;
  YieldSettings settings;
  settings.trials = kTrials;
  const double threaded = BestMilliseconds(
      kRounds, [&] { result = AnalyzeYield(bought, band, mask, grid, tolerance, settings); });
  settings.threads = 1;
  const double single = BestMilliseconds(
      2, [&] { result = AnalyzeYield(bought, band, mask, grid, tolerance, settings); });
  std::vector<PartSensitivity> ranked;
  const double sensitivities =
      BestMilliseconds(kRounds, [&] { ranked = PartSensitivities(bought, band, mask, grid); });
  settings.threads = 0;
  const double one_percent = BestMilliseconds(1, [&] {
    PartYieldsAtOnePercent(ranked, bought, band, mask, grid,
                           PartToleranceFractions(bought, tolerance), settings);
  });
  std::optional<StandardValueFit> fit;
  const double fitting = BestMilliseconds(
      kRounds, [&] { fit = FitStandardValues(nominal, parts, band.cutoff_hz, band, mask, grid); });

  std::printf("nominal: worst passband loss %.3f dB, least stopband loss %.3f dB\n",
              result.nominal.worst_passband_loss_db, result.nominal.least_stopband_loss_db);
  std::printf("order 13, %d points, %d trials: yield %.4f (%.4f .. %.4f)\n", kPoints, kTrials,
              result.yield, result.interval.lower, result.interval.upper);
  std::printf("Monte Carlo over threads  %8.1f ms  (%.2f us a trial)\n", threaded,
              1e3 * threaded / kTrials);
  std::printf("Monte Carlo on one thread %8.1f ms  (%.3f us a point)\n", single,
              1e3 * single / (static_cast<double>(kTrials) * result.sweep.frequencies.size()));
  std::printf("sensitivities of %zu parts %7.2f ms (largest: %s)\n", ranked.size(), sensitivities,
              ranked.front().name.c_str());
  std::printf("yields with each part at 1 %% %6.0f ms  (%s at 1 %%: %.4f)\n", one_percent,
              ranked.front().name.c_str(), ranked.front().yield_at_one_percent);
  std::printf("fit of 2^%d combinations %8.1f ms  (margin %.3f dB)\n", fit->choices, fitting,
              fit->score_db);
  if (argc > 1) WriteSpiceMonteCarlo(argv[1], bought, argc > 2 ? std::stoi(argv[2]) : kTrials);
  return 0;
}
