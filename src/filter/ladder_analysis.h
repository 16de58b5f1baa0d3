// The response of a ladder of the model solved arm by arm along the chain:
// from a unit voltage across the load, each shunt arm adds its current and
// each series arm its voltage drop on the way to the source, and the
// derivative of that recurrence with respect to the angular frequency gives
// the exact group delay. Each point costs a few operations per element, so
// a band-pass costs about what a low-pass of the same order does. The
// values are those of ResponseAnalyzer for the ladder's network; networks
// read from decks go through the nodal analysis instead.
#pragma once

#include <vector>

#include "filter/ladder_model.h"
#include "filter/response_analysis.h"

namespace zd {

// f > 0. A lossless resonator hit exactly (the centre of a band-stop) is
// analysed one rounding of the angular frequency above its resonance: a
// finite, very deep notch. Values that still do not come out finite are NaN,
// as for a singular nodal matrix.
ResponsePoint AnalyzeLadderAt(const Ladder& ladder, double frequency_hz,
                              GroupDelay delay = GroupDelay::kComputed);

std::vector<ResponsePoint> AnalyzeLadder(const Ladder& ladder,
                                         const std::vector<double>& frequencies_hz);

}  // namespace zd
