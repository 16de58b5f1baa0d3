// Counter-based draws of part values. SplitMix64's finaliser turns a key into
// 64 bits that pass the usual tests of randomness; chaining it over the seed,
// the trial and the part keys every draw by those three numbers alone.
#include "filter/tolerance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zd {
namespace {

constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ull;
// 53 random bits make a double in [0, 1) exactly.
constexpr int kMantissaBits = 53;
constexpr double kUnitOf53Bits = 0x1p-53;
// A Gaussian part is drawn with sigma a third of its tolerance, and drawn
// again (with the next attempt's key) when it falls outside the tolerance,
// as a maker's final test throws such a part out. The chance of one
// rejection is 0.27 %; this many in a row does not happen.
constexpr double kSigmasPerTolerance = 3.0;
constexpr std::uint64_t kMaximumAttempts = 64;

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uniform in (0, 1): never 0, so that its logarithm is finite.
double OpenUnit(std::uint64_t bits) {
  return (static_cast<double>(bits >> (64 - kMantissaBits)) + 0.5) * kUnitOf53Bits;
}

// The word-th 64 bits of the draw keyed by key.
std::uint64_t Word(std::uint64_t key, std::uint64_t word) {
  return Mix(key + (word + 1) * kGoldenGamma);
}

// A standard normal deviate from two uniforms (Box and Muller).
double StandardNormal(std::uint64_t key, std::uint64_t attempt) {
  const double u1 = OpenUnit(Word(key, 2 * attempt));
  const double u2 = OpenUnit(Word(key, 2 * attempt + 1));
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

}  // namespace

std::vector<PartIndex> LadderParts(const Ladder& ladder) {
  std::vector<PartIndex> parts;
  for (std::size_t a = 0; a < ladder.arms.size(); ++a) {
    for (std::size_t e = 0; e < ladder.arms[a].elements.size(); ++e) {
      parts.push_back({static_cast<int>(a), static_cast<int>(e)});
    }
  }
  return parts;
}

bool IsUsableTolerancePercent(double percent) { return percent >= 0.0 && percent < 100.0; }

std::vector<double> PartToleranceFractions(const Ladder& ladder, const PartTolerance& tolerance) {
  constexpr double kPercent = 100.0;
  std::vector<double> fractions;
  for (const PartIndex& p : LadderParts(ladder)) {
    const bool capacitor = ladder.arms[p.arm].elements[p.element].kind == ElementKind::kCapacitor;
    fractions.push_back((capacitor ? tolerance.capacitor_percent : tolerance.inductor_percent) /
                        kPercent);
  }
  return fractions;
}

std::uint64_t TrialKey(std::uint64_t seed, std::uint64_t trial, std::uint64_t part) {
  return Mix(Mix(Mix(seed + kGoldenGamma) ^ trial) + part * kGoldenGamma);
}

double DrawPartFactor(std::uint64_t seed, std::uint64_t trial, std::uint64_t part,
                      double tolerance_fraction, ToleranceDistribution distribution) {
  if (tolerance_fraction == 0.0) return 1.0;
  const std::uint64_t key = TrialKey(seed, trial, part);
  if (distribution == ToleranceDistribution::kUniform) {
    return 1.0 + tolerance_fraction * (2.0 * OpenUnit(Word(key, 0)) - 1.0);
  }
  double x = 0.0;
  for (std::uint64_t attempt = 0; attempt < kMaximumAttempts; ++attempt) {
    x = StandardNormal(key, attempt) / kSigmasPerTolerance;
    if (std::abs(x) <= 1.0) break;
  }
  return 1.0 + tolerance_fraction * std::clamp(x, -1.0, 1.0);
}

void ScalePart(Ladder& ladder, const PartIndex& part, double factor) {
  LadderElement& e = ladder.arms[part.arm].elements[part.element];
  e.value *= factor;
  if (e.loss_ohms == 0.0) return;
  e.loss_ohms = e.kind == ElementKind::kInductor ? e.loss_ohms * factor : e.loss_ohms / factor;
}

Ladder DrawTrialLadder(const Ladder& ladder, const std::vector<PartIndex>& parts,
                       const std::vector<double>& tolerance_fractions, std::uint64_t seed,
                       std::uint64_t trial, ToleranceDistribution distribution) {
  Ladder drawn = ladder;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    ScalePart(drawn, parts[i],
              DrawPartFactor(seed, trial, i, tolerance_fractions[i], distribution));
  }
  return drawn;
}

}  // namespace zd
