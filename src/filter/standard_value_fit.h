// The best buy among the standard values around each computed part: every
// inductor and capacitor whose kind has a series takes the value of the
// series just below or just above its computed value, and of all the
// combinations the one whose realised response (with the parts' Q) best
// meets the mask, or with no mask stays nearest to the nominal response, is
// found by trying every one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "filter/filter_band.h"
#include "filter/ladder_model.h"
#include "filter/realised_ladder.h"
#include "filter/standard_values.h"
#include "filter/yield_mask.h"

namespace zd {

// More parts with a choice than this are not tried: 2^16 combinations take
// about a second over the machine's threads at 201 points.
inline constexpr int kMaximumFitChoices = 16;

// The values of the series next to `nominal` > 0: the largest not above it
// and the smallest not below it (one value when it is a value of the
// series). A value of a ladder of stored singles is the single nearest the
// series' decimal value, any other the double nearest it.
std::vector<double> NeighbouringStandardValues(ESeries series, double nominal, bool singles);

struct StandardValueFit {
  // The realised ladder of the best combination.
  Ladder ladder;
  // Bit k set: the k-th part with a choice (in the order of LadderParts)
  // took its value above; ties go to the lowest combination.
  std::uint64_t combination = 0;
  int choices = 0;  // parts with two values to choose from
  // With a mask its margin in dB (the larger the better); with none the
  // largest |gain - nominal gain| in dB over the passband and the first
  // decade of the stopband (the smaller the better).
  double score_db = 0.0;
};

// The frequencies of the grid that the fit without a mask compares: those
// the band maps to at most 10 on the prototype's axis.
inline constexpr double kFitStopbandDecade = 10.0;

// nominal: the computed ladder; choice: the series and Q of each kind;
// reference_hz: the frequency of the Q (ReferenceFrequencyHz). threads 0
// lets the machine decide; the result does not depend on it. None when more
// than kMaximumFitChoices parts have a choice.
std::optional<StandardValueFit> FitStandardValues(const Ladder& nominal, const PartChoice& choice,
                                                  double reference_hz, const FilterBand& band,
                                                  const std::optional<YieldMask>& mask,
                                                  const std::vector<double>& grid_hz,
                                                  int threads = 0);

// The realised ladder of `nominal` with each part's value taken from
// `values` (one per part of LadderParts) and its loss from the choice's Q.
Ladder LadderWithValues(const Ladder& nominal, const std::vector<double>& values,
                        const PartChoice& choice, double reference_hz);

}  // namespace zd
