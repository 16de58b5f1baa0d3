// In-process cost of one analysed frequency (gain, match, phase, exact
// delay) of order-13 Tchebychev ladders of every band on one thread: the
// chain analysis of the ladder model against the nodal analysis of the same
// ladder's network (tridiagonal where the network is one chain, dense LU
// where a shunt series LC hangs a node off the chain). The best of several
// rounds of 10,001 points, in nanoseconds per point.
//
// Build and run, after building the project in build/:
//   g++ -std=c++20 -O2 -ffp-contract=off -Isrc bench/ladder_analysis_bench.cpp \
//     build/libzandrift_filter.a build/libzandrift_text.a build/libzandrift_platform.a \
//     -lpthread -o /tmp/ladder_analysis_bench && /tmp/ladder_analysis_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "filter/frequency_grid.h"
#include "filter/ladder_analysis.h"
#include "filter/ladder_design.h"
#include "filter/nodal_system.h"
#include "filter/response_analysis.h"

namespace {

constexpr int kPoints = 10001;
constexpr int kRounds = 20;

double BestNanosecondsPerPoint(const std::vector<double>& grid,
                               const std::function<double(double)>& point) {
  double best = 1e300;
  double sink = 0.0;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (double f : grid) sink += point(f);
    const auto stop = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::nano>(stop - start).count() / kPoints);
  }
  if (sink == 12345.0) std::puts("");  // keeps the work observable
  return best;
}

}  // namespace

int main() {
  using namespace zd;
  const struct {
    const char* name;
    FilterBand band;
  } bands[] = {
      {"low-pass 1 MHz", LowPassBand(1e6)},
      {"high-pass 1 MHz", HighPassBand(1e6)},
      {"band-pass 14.2 MHz 500 kHz", BandFromCentre(BandKind::kBandPass, 14.2e6, 500e3)},
      {"band-stop 14.2 MHz 500 kHz", BandFromCentre(BandKind::kBandStop, 14.2e6, 500e3)},
  };
  std::printf("order-13 Tchebychev 0.5 dB, shunt-first, %d points, one thread (ns/point)\n",
              kPoints);
  for (const auto& b : bands) {
    const Ladder ladder = DesignLadder(
        {FilterFamily::kTchebychev, 13, 0.5, LadderForm::kShuntCapacitorInput, 50.0, b.band});
    const Network network = BuildModelNetwork(ladder);
    const double centre = BandCentreHz(b.band);
    const std::vector<double> grid =
        FrequencyGrid(centre / 100.0, centre * 100.0, kPoints, FrequencyScale::kLogarithmic);
    ResponseAnalyzer nodal(network);
    const double chain_ns =
        BestNanosecondsPerPoint(grid, [&](double f) { return AnalyzeLadderAt(ladder, f).gain_db; });
    const double nodal_ns =
        BestNanosecondsPerPoint(grid, [&](double f) { return nodal.At(f).gain_db; });
    std::printf("  %-28s chain %6.0f   nodal %6.0f (%s)\n", b.name, chain_ns, nodal_ns,
                NodalSystem(network).IsTridiagonal() ? "tridiagonal" : "dense LU");
  }
  return 0;
}
