// The exhaustive search. Each combination is an integer whose bits pick the
// upper value of the parts with a choice; the combinations are split over
// threads in chunks, each chunk keeps its best, and the chunks' bests are
// compared in order, so the lowest of equal combinations wins on any number
// of threads.
#include "filter/standard_value_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "filter/ladder_analysis.h"
#include "filter/realised_model_ladder.h"
#include "filter/tolerance.h"
#include "platform/parallel_chunks.h"

namespace zd {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kExactPowersOfTen = 22;  // 10^22 is the last power of ten a double holds
constexpr std::size_t kCombinationsPerThread = 16;
constexpr double kDecade = 10.0;

// The double nearest mantissa x 10^scale, in one correctly rounded operation
// while the power is exact.
double Decimal(int mantissa, int scale) {
  if (std::abs(scale) > kExactPowersOfTen) return mantissa * std::pow(kDecade, scale);
  const double power = std::pow(kDecade, std::abs(scale));
  return scale < 0 ? mantissa / power : mantissa * power;
}

// Higher is better: the margin, or the negated deviation.
struct Candidate {
  double score = -kInfinity;
  std::uint64_t combination = 0;
};

bool Better(const Candidate& a, const Candidate& b) {
  if (a.score != b.score) return a.score > b.score;
  return a.combination < b.combination;
}

}  // namespace

std::vector<double> NeighbouringStandardValues(ESeries series, double nominal, bool singles) {
  if (!(nominal > 0.0) || !std::isfinite(nominal)) return {nominal};
  const int digits = ESeriesSignificantDigits(series);
  // The decade of the value and the ones either side: log10 can land one
  // decade off next to a power of ten, and the value above the last of a
  // decade is the first of the next.
  const int scale = static_cast<int>(std::floor(std::log10(nominal))) - (digits - 1);
  double below = 0.0;
  double above = kInfinity;
  for (int at = scale - 1; at <= scale + 1; ++at) {
    for (std::int16_t m : ESeriesDecade(series)) {
      const double decimal = Decimal(m, at);
      const double v = singles ? static_cast<double>(static_cast<float>(decimal)) : decimal;
      if (v <= nominal) below = std::max(below, v);
      if (v >= nominal) above = std::min(above, v);
    }
  }
  if (below == above) return {below};
  return {below, above};
}

Ladder LadderWithValues(const Ladder& nominal, const std::vector<double>& values,
                        const PartChoice& choice, double reference_hz) {
  Ladder ladder = nominal;
  const std::vector<PartIndex> parts = LadderParts(ladder);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    LadderElement& e = ladder.arms[parts[i].arm].elements[parts[i].element];
    const bool capacitor = e.kind == ElementKind::kCapacitor;
    e.standard = (capacitor ? choice.capacitor_series : choice.inductor_series).has_value();
    e.value = values[i];
  }
  // The values are in place; the realised model adds the losses of the Q.
  PartChoice losses;
  losses.capacitor_q = choice.capacitor_q;
  losses.inductor_q = choice.inductor_q;
  return RealiseModelLadder(ladder, losses, reference_hz);
}

std::optional<StandardValueFit> FitStandardValues(const Ladder& nominal, const PartChoice& choice,
                                                  double reference_hz, const FilterBand& band,
                                                  const std::optional<YieldMask>& mask,
                                                  const std::vector<double>& grid_hz, int threads) {
  const std::vector<PartIndex> parts = LadderParts(nominal);
  std::vector<std::vector<double>> options;
  std::vector<std::size_t> choosing;  // the parts with two values
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const LadderElement& e = nominal.arms[parts[i].arm].elements[parts[i].element];
    const auto& series =
        e.kind == ElementKind::kCapacitor ? choice.capacitor_series : choice.inductor_series;
    options.push_back(series
                          ? NeighbouringStandardValues(*series, e.nominal, nominal.stored_singles)
                          : std::vector<double>{e.value});
    if (options.back().size() > 1) choosing.push_back(i);
  }
  if (choosing.size() > static_cast<std::size_t>(kMaximumFitChoices)) return std::nullopt;

  // The frequencies each combination is analysed at, and the nominal gain
  // that the fit without a mask compares with.
  std::vector<MaskFrequency> frequencies;
  std::vector<double> nominal_gain;
  if (mask) {
    frequencies = BuildMaskSweep(band, *mask, grid_hz).frequencies;
  } else {
    for (double f : grid_hz) {
      if (PrototypeFrequency(band, f) > kFitStopbandDecade) continue;
      frequencies.push_back({f, true, false, false});
      nominal_gain.push_back(AnalyzeLadderAt(nominal, f, GroupDelay::kSkipped).gain_db);
    }
  }

  const std::uint64_t combinations = std::uint64_t{1} << choosing.size();
  const auto score = [&](const Ladder& ladder, std::vector<double>& gain,
                         std::vector<double>& match) {
    for (std::size_t k = 0; k < frequencies.size(); ++k) {
      const ResponsePoint p = AnalyzeLadderAt(ladder, frequencies[k].hz, GroupDelay::kSkipped);
      gain[k] = p.gain_db;
      match[k] = p.return_loss_db;
    }
    if (mask) {
      const double margin = EvaluateMask(*mask, frequencies, gain, match).margin_db;
      return std::isnan(margin) ? -kInfinity : margin;
    }
    double worst = 0.0;
    for (std::size_t k = 0; k < gain.size(); ++k) {
      const double deviation = std::abs(gain[k] - nominal_gain[k]);
      if (std::isnan(deviation)) return -kInfinity;
      worst = std::max(worst, deviation);
    }
    return -worst;
  };

  const std::size_t count = combinations;
  const std::size_t minimum = threads > 0
                                  ? std::max<std::size_t>(1, (count + threads - 1) / threads)
                                  : kCombinationsPerThread;
  std::vector<Candidate> bests(ChunkCount(count, minimum));
  ForEachChunk(count, minimum, [&](const ChunkRange& chunk) {
    std::vector<double> values(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) values[i] = options[i].front();
    std::vector<double> gain(frequencies.size()), match(frequencies.size());
    Candidate best;
    best.combination = chunk.begin;
    for (std::size_t c = chunk.begin; c < chunk.end; ++c) {
      for (std::size_t k = 0; k < choosing.size(); ++k) {
        values[choosing[k]] = options[choosing[k]][(c >> k) & 1u];
      }
      const Candidate here{
          score(LadderWithValues(nominal, values, choice, reference_hz), gain, match), c};
      if (Better(here, best)) best = here;
    }
    bests[chunk.index] = best;
  });
  Candidate best = bests.front();
  for (const Candidate& c : bests) {
    if (Better(c, best)) best = c;
  }

  std::vector<double> values(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) values[i] = options[i].front();
  for (std::size_t k = 0; k < choosing.size(); ++k) {
    values[choosing[k]] = options[choosing[k]][(best.combination >> k) & 1u];
  }
  StandardValueFit fit;
  fit.ladder = LadderWithValues(nominal, values, choice, reference_hz);
  fit.combination = best.combination;
  fit.choices = static_cast<int>(choosing.size());
  fit.score_db = mask ? best.score : -best.score;
  return fit;
}

}  // namespace zd
