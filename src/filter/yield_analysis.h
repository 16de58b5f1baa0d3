// Monte Carlo yield of a ladder built from parts of a tolerance: trials of
// independently drawn part values analysed over a sweep and held against a
// mask; the share that passes with its confidence interval, the spread of
// the gain at each frequency, and the spread of each mask figure.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "filter/filter_band.h"
#include "filter/ladder_model.h"
#include "filter/tolerance.h"
#include "filter/yield_mask.h"

namespace zd {

inline constexpr int kDefaultTrials = 1000;

struct YieldSettings {
  int trials = kDefaultTrials;
  std::uint64_t seed = kDefaultToleranceSeed;
  ToleranceDistribution distribution = ToleranceDistribution::kGaussian;
  // How many threads the trials are split over at most; 0 lets the machine
  // decide. The results do not depend on it.
  int threads = 0;
  // The spread of the gain at each frequency of the sweep, which costs a
  // gain for every trial and point to be kept.
  bool envelope = true;
};

// The Wilson score interval of a binomial proportion at 95 % (z = 1.959964):
// for k successes in n trials, (p + z^2/2n -+ z sqrt(p(1-p)/n + z^2/4n^2)) /
// (1 + z^2/n) with p = k/n. n > 0.
struct Interval {
  double lower = 0.0;
  double upper = 0.0;
};
Interval WilsonInterval(int successes, int trials);

// The percentile p (0 .. 100) of sorted values by linear interpolation
// between the closest ranks: the value at rank h = (N - 1) p / 100 counted
// from 0, between ranks floor(h) and floor(h) + 1 (numpy's default, Hyndman
// and Fan's definition 7). NaN for no values.
double PercentileOfSorted(const std::vector<double>& sorted, double percent);

// The minimum, 5 %, median, 95 % and maximum of a set of values.
inline constexpr std::array<double, 5> kSpreadPercents = {0.0, 5.0, 50.0, 95.0, 100.0};
struct Spread {
  double minimum = 0.0;
  double p5 = 0.0;
  double median = 0.0;
  double p95 = 0.0;
  double maximum = 0.0;
};
// Of the values that are not NaN, by PercentileOfSorted; all NaN for none.
Spread SpreadOf(std::vector<double> values);

struct EnvelopePoint {
  double frequency_hz = 0.0;
  Spread gain_db;
};

struct YieldResult {
  MaskSweep sweep;
  MaskFigures nominal;              // the ladder as given, before any drawing
  std::vector<MaskFigures> trials;  // trial t at index t
  int passed = 0;
  double yield = 0.0;                              // passed / trials
  Interval interval;                               // 95 % Wilson
  std::vector<EnvelopePoint> envelope;             // one per point of the grid, when asked for
  std::array<Spread, kMaskFigureCount> figures{};  // by MaskFigure
};

// `ladder` is the circuit as bought (standard values and Q already in it,
// RealiseModelLadder); each trial draws its parts around those values by
// `tolerance_fractions` (one per part of LadderParts). grid_hz holds the
// sweep's frequencies, above 0 Hz. Throws std::invalid_argument when the
// fractions are not one per part.
YieldResult AnalyzeYield(const Ladder& ladder, const FilterBand& band, const YieldMask& mask,
                         const std::vector<double>& grid_hz,
                         const std::vector<double>& tolerance_fractions,
                         const YieldSettings& settings);

// The same with one tolerance per kind of part.
YieldResult AnalyzeYield(const Ladder& ladder, const FilterBand& band, const YieldMask& mask,
                         const std::vector<double>& grid_hz, const PartTolerance& tolerance,
                         const YieldSettings& settings);

}  // namespace zd
