// The Legendre (optimum L) low-pass: the steepest fall at the edge of the
// passband among monotone all-pole gains, |S21|^2 = 1 / (1 + eps^2 L_n(w^2)),
// with L_n(0) = 0 and L_n(1) = 1.
#pragma once

#include <cstdint>
#include <vector>

#include "filter/darlington_synthesis.h"
#include "filter/design_data.h"

namespace zd {

// L_n(x) = numerators[i] / denominator for the power x^i, exactly: for odd
// n = 2k + 1 the integral from 0 to x of v(t)^2, for even n = 2k + 2 that of
// t v(t)^2, with v = sum (2i + 1) P*_i (the shifted Legendre polynomials
// P*_i(t) = P_i(2t - 1), over i = 0 .. k for odd n and over the i of the
// parity of k for even n), scaled so that L_n(1) = 1.
struct ExactPolynomial {
  std::vector<std::int64_t> numerators;
  std::int64_t denominator = 1;
};
ExactPolynomial LegendreCharacteristic(FilterOrder n);

// The equal-terminated ladder with the loss edge_loss_db (above 0) at
// 1 rad/s: eps^2 = 10^(edge_loss_db / 10) - 1.
LadderSynthesis LegendreLadder(FilterOrder n, double edge_loss_db);
// With eps = 1: the half-power point at 1 rad/s.
LadderSynthesis LegendreLadder(FilterOrder n);

}  // namespace zd
