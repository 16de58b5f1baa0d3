// The lines of the coefficient screen: the heading, for Tchebychev designs
// the ripple and load line, then g(0) .. g(n+1).
#pragma once

#include "filter/design_data.h"

namespace zd {

class TextTarget;

struct CoefficientDesign {
  FilterFamily family = FilterFamily::kButterworth;
  FilterOrder order = 1;
  float passband_ripple = 0.0f;  // dB, Tchebychev only
  const PrototypeTable* prototype = nullptr;
};

// The heading line ("NORMALIZED ... COEFFICIENTS: ORDER = n").
void WriteCoefficientHeading(TextTarget& target, const CoefficientDesign& design);
// The lines under the heading: the Tchebychev ripple and load line, then one
// line per coefficient.
void WriteCoefficientRows(TextTarget& target, const CoefficientDesign& design);

}  // namespace zd
