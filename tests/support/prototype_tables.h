// Prototype coefficients computed into fresh tables, for tests of what is
// built from them.
#pragma once

#include "filter/butterworth_prototype.h"
#include "filter/tchebychev_prototype.h"

namespace zd::testing {

inline PrototypeTable ButterworthTable(FilterOrder n) {
  PrototypeTable g{};
  ComputeButterworthPrototype(n, g);
  return g;
}

// The Tchebychev coefficients for a passband ripple in dB; the scratch tables
// are dropped.
inline PrototypeTable TchebychevTable(FilterOrder n, float ripple) {
  PrototypeTable g{};
  TchebychevScratch scratch{};
  ComputeTchebychevPrototype(n, g, ripple, scratch);
  return g;
}

}  // namespace zd::testing
