// The frequency and impedance transforms from a normalised low-pass ladder
// (1 ohm, 1 rad/s) to the ladder of a band at a source resistance. With w
// the angular frequency: low-pass, L -> L R / wc and C -> C / (R wc);
// high-pass, each L becomes a C of 1 / (L R wc) and each C an L of
// R / (C wc); band-pass (w0 = 2 pi f0, B = 2 pi bw), each L becomes a series
// LC and each C a parallel LC, all resonant at w0; band-stop, each L a
// parallel LC and each C a series LC.
#pragma once

#include "filter/filter_band.h"
#include "filter/ladder_model.h"

namespace zd {

// The ladder of band at source_ohms from a normalised low-pass ladder whose
// arms are one- or two-element shapes. The terminations are scaled by
// source_ohms, each element keeps its role and is named anew.
Ladder TransformLadder(const Ladder& normalised, const FilterBand& band, double source_ohms);

}  // namespace zd
