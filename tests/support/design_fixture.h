// A session with a design of 50 ohm at 1 MHz computed into its program state
// as the design dialogue computes it.
#pragma once

#include <gtest/gtest.h>

#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/tchebychev_prototype.h"
#include "support/test_session.h"

namespace zd::testing {

class DesignFixture : public ::testing::Test {
 protected:
  // The ripple in dB is for a Tchebychev design only.
  void Design(FilterFamily family, FilterOrder n, float ripple = 0.0f) {
    DesignParameters& d = t.state.design;
    d.SourceResistance = 50.0f;
    d.CutoffFrequency = 1e6f;
    if (family == FilterFamily::kTchebychev) {
      d.PassbandRipple = ripple;
      ComputeTchebychevPrototype(n, t.state.prototype, ripple, t.state.tchebychev);
    } else {
      ComputeButterworthPrototype(n, t.state.prototype);
    }
    DenormalizeLadder(d.SourceResistance, d.CutoffFrequency, n, t.state.prototype,
                      t.state.elements);
  }

  TestSession t;
};

}  // namespace zd::testing
