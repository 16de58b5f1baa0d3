// In-process cost of one analysed frequency: an order-13 ladder at 10,001
// frequencies, through the tridiagonal path and, with a bridge that makes it
// no longer a chain, through the dense LU path; the best of several rounds,
// in nanoseconds per point: on one thread (one analyser, point after point)
// and through AnalyzeResponse, which splits the grid over a few threads.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/frequency_grid.h"
#include "filter/ladder_network.h"
#include "filter/nodal_system.h"
#include "filter/response_analysis.h"
#include "filter/tchebychev_prototype.h"

namespace {

constexpr int kPoints = 10001;
constexpr int kRounds = 20;
constexpr zd::FilterOrder kOrder = 13;
constexpr float kRs = 50.0f;
constexpr float kFc = 1e6f;
constexpr float kRipple = 0.5f;

enum class Threads { kOne, kSplit };

double BestNanosecondsPerPoint(const zd::Network& network, const std::vector<double>& grid,
                               Threads threads) {
  double best = 1e300;
  double sink = 0.0;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<zd::ResponsePoint> points;
    if (threads == Threads::kSplit) {
      points = zd::AnalyzeResponse(network, grid);
    } else {
      zd::ResponseAnalyzer analyzer(network);
      for (double f : grid) points.push_back(analyzer.At(f));
    }
    const auto stop = std::chrono::steady_clock::now();
    sink += points[kPoints / 2].gain_db;
    best = std::min(best, std::chrono::duration<double, std::nano>(stop - start).count() / kPoints);
  }
  if (sink == 12345.0) std::puts("");  // keeps the work observable
  return best;
}

}  // namespace

int main() {
  zd::PrototypeTable g{};
  zd::TchebychevScratch scratch{};
  zd::ComputeTchebychevPrototype(kOrder, g, kRipple, scratch);
  zd::ElementTable e{};
  zd::DenormalizeLadder(kRs, kFc, kOrder, g, e);
  const zd::Network ladder =
      zd::BuildLadderNetwork(e, kOrder, zd::LadderForm::kShuntCapacitorInput);
  // A bridge of a capacitor too small to matter across two elements makes
  // the network no longer a chain: the same response through the dense path.
  zd::Network bridged = ladder;
  bridged.elements.push_back({"CBRIDGE", zd::ElementKind::kCapacitor, 1, 3, 1e-30});
  const std::vector<double> grid =
      zd::FrequencyGrid(kFc / 100.0, kFc * 100.0, kPoints, zd::FrequencyScale::kLogarithmic);

  std::printf("order-13 Tchebychev ladder, %d points (gain, match, phase, exact delay)\n", kPoints);
  std::printf("  tridiagonal path (%s): %.0f ns/point on one thread, %.0f split over threads\n",
              zd::NodalSystem(ladder).IsTridiagonal() ? "banded" : "NOT banded",
              BestNanosecondsPerPoint(ladder, grid, Threads::kOne),
              BestNanosecondsPerPoint(ladder, grid, Threads::kSplit));
  std::printf("  dense LU path    (%s): %.0f ns/point on one thread, %.0f split over threads\n",
              zd::NodalSystem(bridged).IsTridiagonal() ? "NOT dense" : "dense",
              BestNanosecondsPerPoint(bridged, grid, Threads::kOne),
              BestNanosecondsPerPoint(bridged, grid, Threads::kSplit));
  return 0;
}
