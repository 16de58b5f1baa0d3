// The values a design accepts, as one test per entry and as the range that
// test accepts: the ripple for the order, the source resistance for the
// prototype, the cutoff frequency for both. A value is accepted when every
// element value, load and number of the deck's analysis cards it gives is a
// finite, non-zero single (see ripple_range.h and analysis_settings.h).
#pragma once

#include <optional>

#include "filter/design_data.h"

namespace zd {

// The lowest and the highest accepted single.
struct SingleRange {
  float lowest = 0.0f;
  float highest = 0.0f;
};

bool RippleIsAccepted(FilterOrder n, float ripple);
bool SourceResistanceIsAccepted(float rs, FilterOrder n, const PrototypeTable& g);
bool CutoffFrequencyIsAccepted(float rs, float fc, FilterOrder n, const PrototypeTable& g);

// The accepted values around a typical one (1 dB, 50 ohms); none when even
// that one is refused. Between the two ends every value is accepted.
std::optional<SingleRange> AcceptedRippleRange(FilterOrder n);
std::optional<SingleRange> AcceptedSourceResistanceRange(FilterOrder n, const PrototypeTable& g);
// None when no cutoff frequency is accepted with this source resistance.
std::optional<SingleRange> AcceptedCutoffFrequencyRange(float rs, FilterOrder n,
                                                        const PrototypeTable& g);

}  // namespace zd
