// The ladder of any band as it is built from parts one can buy: each
// inductor and capacitor replaced by the nearest value of its standard series
// (the decimal value in double for a ladder of doubles) and given the loss of its unloaded Q at the
// band's reference frequency (fc, or f0 of a band-pass or band-stop): an inductor L in series with
// 2 pi f L / Q, a capacitor C in parallel with Q / (2 pi f C). The
// terminations are the system's, not parts, and stay.
#pragma once

#include "filter/ladder_model.h"
#include "filter/realised_ladder.h"

namespace zd {

// A ladder of stored singles (a low-pass design's) takes its standard values
// and loss resistances as singles over the stored angular frequency of
// reference_hz rounded to a single, so that it is RealiseLadder's circuit;
// any other ladder in double.
Ladder RealiseModelLadder(const Ladder& nominal, const PartChoice& choice, double reference_hz);

}  // namespace zd
