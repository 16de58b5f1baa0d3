// The band of a design from its options: --band, and the frequencies that
// band takes (--fc of a low-pass or high-pass; --f1 and --f2, or --f0 and
// --bw, of a band-pass or band-stop), each other combination refused with
// one line; and the stopband frequencies (--fs, twice for a two-edge band).
#pragma once

#include <vector>

#include "cli/design_options.h"
#include "filter/filter_band.h"

namespace zd {

BandKind ParseBandKind(const DesignOptions& options);

// For a low-pass or high-pass band: refuses the frequencies of a two-edge
// band, and a missing --fc ("--fc is required" for the low-pass, whose
// design has always needed it).
void CheckOneEdgeOptions(const DesignOptions& options, BandKind kind);

// The band with its frequencies as typed, each rounded to a single as every
// typed number is. Throws a Refusal for a frequency the band does not take,
// a missing or half-given pair, a mixed pair, a value that is not above
// 0 Hz and finite, and f2 not above f1.
FilterBand ParseBand(const DesignOptions& options);

// The --fs values (none when not given). Throws a Refusal for one not above
// 0 Hz and finite, for a second one on a one-edge band and a third on any.
std::vector<double> ParseStopbandFrequencies(const DesignOptions& options, BandKind kind);

// How a refusal names the design: "a highpass design".
std::string BandDesignWords(BandKind kind);

}  // namespace zd
