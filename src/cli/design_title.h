// The line that names a design in the titles of its response, yield and
// schematics, built from its pieces so that every title words them alike.
#pragma once

#include <string>

#include "filter/filter_band.h"
#include "filter/realised_ladder.h"
#include "views/design.h"

namespace zd {

// Digits of the numbers in a title: enough that it tells apart what the
// options tell apart.
constexpr int kTitleDigits = 7;

// "Butterworth bandpass, order 3" and, for Tchebychev, ", 0.1 dB ripple".
std::string FamilyBandOrderText(const Design& design);

// ", f1 7 MHz, f2 7.3 MHz" for a band of two edges, ", fc 1 MHz" otherwise.
std::string BandFrequenciesText(const FilterBand& band);

// The parts chosen: ", E12 capacitors ...", ", QL 200", ", QC 1000"; empty
// for the nominal design.
std::string PartsText(const PartChoice& parts);

// The whole line of a band design: family, band, order, ripple, source
// resistance, frequencies, form and parts.
std::string DesignTitle(const Design& design);

}  // namespace zd
