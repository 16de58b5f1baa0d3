// The network of a finished design computed as the design dialogue computes
// it, and the ideal responses of the two families that it must follow.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/ladder_network.h"
#include "filter/tchebychev_prototype.h"
#include "support/family_loss.h"

namespace zd::testing {

struct DesignCase {
  FilterFamily family = FilterFamily::kButterworth;
  FilterOrder order = 1;
  float ripple_db = 0.0f;  // Tchebychev only
  LadderForm form = LadderForm::kShuntCapacitorInput;
  float rs = 50.0f;
  float fc = 1e6f;
};

// The element values of the design, as the dialogue computes them.
inline ElementTable DesignElements(const DesignCase& d) {
  PrototypeTable g{};
  if (d.family == FilterFamily::kTchebychev) {
    TchebychevScratch scratch{};
    ComputeTchebychevPrototype(d.order, g, d.ripple_db, scratch);
  } else {
    ComputeButterworthPrototype(d.order, g);
  }
  ElementTable e{};
  DenormalizeLadder(d.rs, d.fc, d.order, g, e);
  return e;
}

inline Network DesignNetwork(const DesignCase& d) {
  return BuildLadderNetwork(DesignElements(d), d.order, d.form);
}

// |S21|^2 of the family in dB at f/fc.
inline double IdealGainDb(const DesignCase& d, double ratio) {
  if (d.family == FilterFamily::kButterworth) return -ButterworthLossDb(d.order, ratio);
  return -TchebychevLossDb(d.order, d.ripple_db, ratio);
}

// The poles of the family's transfer function for a cutoff of 1 rad/s: the
// Butterworth poles on the unit circle, the Tchebychev poles on the ellipse
// of sinh(a) and cosh(a).
inline std::vector<std::complex<double>> IdealPoles(const DesignCase& d) {
  std::vector<std::complex<double>> poles;
  const int n = d.order;
  const double a = d.family == FilterFamily::kTchebychev
                       ? std::asinh(1.0 / std::sqrt(RippleEpsilonSquared(d.ripple_db))) / n
                       : 0.0;
  for (int k = 1; k <= n; ++k) {
    const double theta = (2 * k - 1) * std::numbers::pi / (2 * n);
    if (d.family == FilterFamily::kButterworth) {
      poles.push_back({-std::sin(theta), std::cos(theta)});
    } else {
      poles.push_back({-std::sinh(a) * std::sin(theta), std::cosh(a) * std::cos(theta)});
    }
  }
  return poles;
}

// The group delay of an all-pole transfer function in seconds: each pole p
// adds -Re(p) / |j w - p|^2 in normalised time, scaled by 1 / (2 pi fc).
inline double IdealGroupDelay(const DesignCase& d, double ratio) {
  double tau = 0.0;
  for (std::complex<double> p : IdealPoles(d)) {
    tau += -p.real() / std::norm(std::complex<double>(0.0, ratio) - p);
  }
  return tau / (2.0 * std::numbers::pi * d.fc);
}

}  // namespace zd::testing
