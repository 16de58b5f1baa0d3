// The options of `zandrift yield` as typed, and what they ask for once
// accepted: the ladder as bought, the band and mask it is held against, the
// sweep, the tolerances and the draws, and the outputs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command_context.h"
#include "cli/design_options.h"
#include "filter/filter_band.h"
#include "filter/ladder_model.h"
#include "filter/tolerance.h"
#include "filter/yield_analysis.h"
#include "filter/yield_mask.h"

namespace zd {

enum class YieldFormat { kText, kCsv, kJson };

// Enough to see a yield to a few tenths of a percent, few enough to run in
// seconds at the default sweep.
constexpr int kMinimumTrials = 1;
constexpr int kMaximumTrials = 1000000;
constexpr int kMaximumThreads = 256;
constexpr double kDefaultPartTolerancePercent = 5.0;
// The passband loss allowed beyond what the nominal design has by itself
// (its ripple, or 3.01 dB at a Butterworth cutoff).
constexpr double kPassbandLossAllowanceDb = 0.5;
constexpr double kButterworthEdgeLossDb = 3.01;

// As typed; an option not given is std::nullopt.
struct YieldOptions {
  DesignOptions design;
  PartOptions parts;
  std::optional<std::string> tolerance;            // --tol, every part
  std::optional<std::string> capacitor_tolerance;  // --tol-c
  std::optional<std::string> inductor_tolerance;   // --tol-l
  std::optional<std::string> distribution;         // --dist
  std::optional<std::string> trials;
  std::optional<std::string> seed;
  std::optional<std::string> threads;
  std::optional<std::string> passband_loss;  // --ap
  std::optional<std::string> return_loss;    // --min-rl
  std::optional<std::string> from;
  std::optional<std::string> to;
  std::optional<std::string> points;
  std::optional<std::string> format;
  std::optional<std::string> output;
  std::optional<std::string> svg;
  // Buy the best combination of the standard values on either side of each
  // part in place of the nearest ones.
  bool fit = false;
};

// One part's value as bought, nearest and fitted.
struct FittedPart {
  std::string name;
  std::string unit;  // "H" or "F"
  double nearest = 0.0;
  double fitted = 0.0;
};

// The standard values fitted to the mask against the nearest ones: the
// nominal margin of each choice in dB.
struct FitReadout {
  double nearest_margin_db = 0.0;
  double fitted_margin_db = 0.0;
  std::vector<FittedPart> parts;  // in the order of LadderParts
};

struct YieldRequest {
  std::string title;
  Ladder ladder;  // as bought: standard values and Q in it
  FilterBand band;
  YieldMask mask;
  std::vector<double> grid_hz;
  PartTolerance tolerance;
  YieldSettings settings;
  YieldFormat format = YieldFormat::kText;
  std::string output{kStandardOutputName};
  std::optional<std::string> svg;
  // With --fit: `ladder` is the fitted one.
  std::optional<FitReadout> fit;
};

// Accepts the options or throws a Refusal naming the first one refused. The
// design is computed as `design` computes it; --fs and --as are the mask's
// stopband as well as (without --order) what the order is found from.
YieldRequest PrepareYield(const YieldOptions& options);

}  // namespace zd
