// The numbers of the source and analysis cards of a deck of a high-pass,
// band-pass or band-stop ladder. The pulse's edges follow the highest
// frequency of the band (fc, or f2), its width and the transient's length the
// band's time scale (1/fc, or 1/bw: how long a narrow band rings); the AC
// sweep spans the band and a decade or more either side, with enough points
// a decade that even a narrow band gets a few dozen of its own.
#pragma once

#include "filter/analysis_settings.h"
#include "filter/filter_band.h"

namespace zd {

struct BandAnalysisSettings {
  AnalysisSettings cards;  // period is the band's time scale
  int ac_points_per_decade = 0;
};

// For a band other than the low-pass (whose deck keeps its own cards). Each
// number is rounded to a single, as the deck prints singles.
BandAnalysisSettings DeriveBandAnalysisSettings(float rs, const FilterBand& band);

}  // namespace zd
