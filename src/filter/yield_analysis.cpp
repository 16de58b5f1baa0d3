// The trials run in chunks over threads. Each trial's values come from its
// own key (tolerance.h) and its results are written at its own index, so the
// outcome is that of one thread. The gain is analysed without the group
// delay, which no figure needs.
#include "filter/yield_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "filter/ladder_analysis.h"
#include "platform/parallel_chunks.h"

namespace zd {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kZ95 = 1.959963984540054;  // the two-sided 95 % point of the normal
constexpr double kHundred = 100.0;
// Fewer trials than this to a thread cost more in starting it than they save.
constexpr std::size_t kTrialsPerThread = 64;
constexpr std::size_t kPointsPerEnvelopeThread = 16;

std::size_t MinimumChunk(std::size_t count, int threads, std::size_t automatic) {
  if (threads <= 0) return automatic;
  const auto t = static_cast<std::size_t>(threads);
  return std::max<std::size_t>(1, (count + t - 1) / t);
}

// Analyses a ladder at the sweep's frequencies into gains and return losses.
void AnalyzeSweep(const Ladder& ladder, const std::vector<MaskFrequency>& frequencies,
                  double* gain_db, double* return_loss_db) {
  for (std::size_t k = 0; k < frequencies.size(); ++k) {
    const ResponsePoint p = AnalyzeLadderAt(ladder, frequencies[k].hz, GroupDelay::kSkipped);
    gain_db[k] = p.gain_db;
    return_loss_db[k] = p.return_loss_db;
  }
}

// Sets the parts of `drawn`, a copy of `ladder`, to those of trial t. Only the
// values and losses change, so the copy's names need no memory again.
void DrawTrialInto(const Ladder& ladder, const std::vector<PartIndex>& parts,
                   const std::vector<double>& fractions, const YieldSettings& settings,
                   std::size_t t, Ladder& drawn) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const PartIndex& p = parts[i];
    const LadderElement& from = ladder.arms[p.arm].elements[p.element];
    LadderElement& to = drawn.arms[p.arm].elements[p.element];
    to.value = from.value;
    to.loss_ohms = from.loss_ohms;
    ScalePart(drawn, p, DrawPartFactor(settings.seed, t, i, fractions[i], settings.distribution));
  }
}

}  // namespace

Interval WilsonInterval(int successes, int trials) {
  const double n = trials;
  const double p = successes / n;
  const double z2 = kZ95 * kZ95;
  const double denominator = 1.0 + z2 / n;
  const double centre = (p + z2 / (2.0 * n)) / denominator;
  const double half = kZ95 * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / denominator;
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double PercentileOfSorted(const std::vector<double>& sorted, double percent) {
  if (sorted.empty()) return kNaN;
  const double h = (static_cast<double>(sorted.size()) - 1.0) * percent / kHundred;
  const auto below = static_cast<std::size_t>(std::floor(h));
  if (below + 1 >= sorted.size()) return sorted.back();
  const double fraction = h - static_cast<double>(below);
  return sorted[below] + fraction * (sorted[below + 1] - sorted[below]);
}

Spread SpreadOf(std::vector<double> values) {
  std::erase_if(values, [](double x) { return std::isnan(x); });
  std::sort(values.begin(), values.end());
  std::array<double, kSpreadPercents.size()> at{};
  for (std::size_t i = 0; i < at.size(); ++i)
    at[i] = PercentileOfSorted(values, kSpreadPercents[i]);
  return {at[0], at[1], at[2], at[3], at[4]};
}

YieldResult AnalyzeYield(const Ladder& ladder, const FilterBand& band, const YieldMask& mask,
                         const std::vector<double>& grid_hz,
                         const std::vector<double>& tolerance_fractions,
                         const YieldSettings& settings) {
  YieldResult result;
  result.sweep = BuildMaskSweep(band, mask, grid_hz);
  const std::vector<MaskFrequency>& frequencies = result.sweep.frequencies;
  const std::size_t points = frequencies.size();
  const auto trials = static_cast<std::size_t>(std::max(settings.trials, 0));
  const std::vector<PartIndex> parts = LadderParts(ladder);
  if (tolerance_fractions.size() != parts.size()) {
    throw std::invalid_argument("one tolerance is needed for each part of the ladder");
  }

  {
    std::vector<double> gain(points), match(points);
    AnalyzeSweep(ladder, frequencies, gain.data(), match.data());
    result.nominal = EvaluateMask(mask, frequencies, gain, match);
  }

  result.trials.resize(trials);
  std::vector<double> gains(settings.envelope ? trials * points : 0);
  ForEachChunk(trials, MinimumChunk(trials, settings.threads, kTrialsPerThread),
               [&](const ChunkRange& chunk) {
                 Ladder drawn = ladder;
                 std::vector<double> gain(points), match(points);
                 for (std::size_t t = chunk.begin; t < chunk.end; ++t) {
                   DrawTrialInto(ladder, parts, tolerance_fractions, settings, t, drawn);
                   AnalyzeSweep(drawn, frequencies, gain.data(), match.data());
                   result.trials[t] = EvaluateMask(mask, frequencies, gain, match);
                   if (settings.envelope) std::copy(gain.begin(), gain.end(), &gains[t * points]);
                 }
               });

  for (const MaskFigures& f : result.trials) result.passed += f.passes ? 1 : 0;
  if (trials > 0) {
    result.yield = static_cast<double>(result.passed) / static_cast<double>(trials);
    result.interval = WilsonInterval(result.passed, static_cast<int>(trials));
  }
  for (int k = 0; k < kMaskFigureCount; ++k) {
    std::vector<double> values;
    values.reserve(trials);
    for (const MaskFigures& f : result.trials) values.push_back(FigureValue(f, MaskFigure(k)));
    result.figures[k] = SpreadOf(std::move(values));
  }
  if (!settings.envelope || trials == 0) return result;

  result.envelope.resize(grid_hz.size());
  ForEachChunk(grid_hz.size(),
               MinimumChunk(grid_hz.size(), settings.threads, kPointsPerEnvelopeThread),
               [&](const ChunkRange& chunk) {
                 std::vector<double> column(trials);
                 for (std::size_t g = chunk.begin; g < chunk.end; ++g) {
                   const std::size_t k = result.sweep.grid_index[g];
                   for (std::size_t t = 0; t < trials; ++t) column[t] = gains[t * points + k];
                   result.envelope[g] = {grid_hz[g], SpreadOf(column)};
                 }
               });
  return result;
}

YieldResult AnalyzeYield(const Ladder& ladder, const FilterBand& band, const YieldMask& mask,
                         const std::vector<double>& grid_hz, const PartTolerance& tolerance,
                         const YieldSettings& settings) {
  return AnalyzeYield(ladder, band, mask, grid_hz, PartToleranceFractions(ladder, tolerance),
                      settings);
}

}  // namespace zd
