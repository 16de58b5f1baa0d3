// The spread of bought parts: each inductor and capacitor of a ladder drawn
// independently within its tolerance, from a counter-based generator keyed by
// (seed, trial, part), so that a trial's values depend on nothing but those
// three numbers, whatever order or thread the trials run in.
#pragma once

#include <cstdint>
#include <vector>

#include "filter/ladder_model.h"

namespace zd {

enum class ToleranceDistribution {
  kGaussian,  // sigma = tolerance / 3, parts outside the tolerance rejected
  kUniform,   // evenly over nominal +- tolerance
};

inline constexpr std::uint64_t kDefaultToleranceSeed = 20250101;

// Percent of the part's value: one figure for each kind of part.
struct PartTolerance {
  double capacitor_percent = 5.0;
  double inductor_percent = 5.0;
};

// A tolerance a part can be drawn with: 0 % up to, not including, 100 %
// (a part of 100 % could be drawn as nothing at all).
bool IsUsableTolerancePercent(double percent);

// The tolerance of every inductor and capacitor of the ladder in the order of
// LadderParts, as a fraction of its value (0.05 for 5 %).
std::vector<double> PartToleranceFractions(const Ladder& ladder, const PartTolerance& tolerance);

// Where a part sits in the ladder: its arm and its element in the arm.
struct PartIndex {
  int arm = 0;
  int element = 0;
};

// Every inductor and capacitor, arm by arm from the source, each arm's
// elements in their order.
std::vector<PartIndex> LadderParts(const Ladder& ladder);

// A 64-bit hash of the key, each bit of the result depending on every bit of
// the key (SplitMix64's finaliser, chained over the three words).
std::uint64_t TrialKey(std::uint64_t seed, std::uint64_t trial, std::uint64_t part);

// The factor part `part` of trial `trial` is multiplied by: 1 + t x with x
// in [-1, 1] drawn by the distribution.
double DrawPartFactor(std::uint64_t seed, std::uint64_t trial, std::uint64_t part,
                      double tolerance_fraction, ToleranceDistribution distribution);

// The ladder of one trial: each part's value times its factor. A part keeps
// its Q: an inductor's series loss scales with its inductance, a
// capacitor's parallel loss resistance with the reciprocal of its
// capacitance. Values of a ladder of stored singles stay in double, since
// no deck of the trial is written from a table.
Ladder DrawTrialLadder(const Ladder& ladder, const std::vector<PartIndex>& parts,
                       const std::vector<double>& tolerance_fractions, std::uint64_t seed,
                       std::uint64_t trial, ToleranceDistribution distribution);

// The ladder with one part's value (and its loss, keeping its Q) scaled by
// factor.
void ScalePart(Ladder& ladder, const PartIndex& part, double factor);

}  // namespace zd
