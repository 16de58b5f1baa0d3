// How much each part moves the mask's figures: the exact derivative of the
// gain and the return loss at every point of the sweep with respect to the
// logarithm of one part's value (the part keeping its Q), carried to each
// figure through the point where the figure is found; the parts ranked by
// how far they move the margin; and the yield when one part alone is bought
// at 1 %.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "filter/filter_band.h"
#include "filter/ladder_model.h"
#include "filter/yield_analysis.h"
#include "filter/yield_mask.h"

namespace zd {

// d gain_db / d ln(value) and d return_loss_db / d ln(value) of one part.
struct ResponseSlope {
  double gain_db = 0.0;
  double return_loss_db = 0.0;
};

// The slopes of every part of LadderParts at f > 0: slopes[part]. NaN where
// the point cannot be analysed.
std::vector<ResponseSlope> ResponseSlopesAt(const Ladder& ladder, double frequency_hz);

struct PartSensitivity {
  PartIndex part;
  std::string name;
  // The change of each figure (by MaskFigure) for the part's value 1 % up,
  // to first order: 0.01 d figure / d ln(value).
  std::array<double, kMaskFigureCount> per_percent_db{};
  // Set by PartYieldsAtOnePercent: the yield with this part at 1 % and the
  // others at their own tolerance; NaN until then.
  double yield_at_one_percent = 0.0;
};

// Every part of the ladder, ranked: the largest |change of the margin| first
// (ties in the order of the ladder).
std::vector<PartSensitivity> PartSensitivities(const Ladder& ladder, const FilterBand& band,
                                               const YieldMask& mask,
                                               const std::vector<double>& grid_hz);

// Fills each part's yield_at_one_percent: the Monte Carlo yield with the
// same seed (so the other parts draw the same values) and that part's
// tolerance 1 %. tolerance_fractions as for AnalyzeYield.
void PartYieldsAtOnePercent(std::vector<PartSensitivity>& parts, const Ladder& ladder,
                            const FilterBand& band, const YieldMask& mask,
                            const std::vector<double>& grid_hz,
                            const std::vector<double>& tolerance_fractions,
                            const YieldSettings& settings);

}  // namespace zd
