// The nodal equations Y(w) v = i of a network, built and factorised at one
// angular frequency at a time. A ladder, however its nodes are numbered, has
// a tridiagonal Y once its nodes are taken in their order along it, which is
// factorised in a few operations per node; any other network goes through a
// dense LU factorisation.
#pragma once

#include <complex>
#include <memory>
#include <vector>

#include "filter/network.h"

namespace zd {

class NodalSystem {
 public:
  // Indexed by node number; entry 0 (ground) is unused and stays zero.
  using Vector = std::vector<std::complex<double>>;

  explicit NodalSystem(const Network& network);
  ~NodalSystem();
  // A copy has the network and none of the factorisation, so that threads
  // can each analyse their own frequencies.
  NodalSystem(const NodalSystem& other);
  NodalSystem(NodalSystem&&) noexcept;
  NodalSystem& operator=(NodalSystem&&) noexcept;

  int NodeCount() const { return node_count_; }
  // True when the elements between nodes join them in one chain, so that Y
  // is tridiagonal in the order along it.
  bool IsTridiagonal() const { return tridiagonal_; }

  struct BranchNodes {
    int a;
    int b;
  };

  // Builds and factorises Y(omega) for omega > 0; false when it is singular
  // (a part of the network with no path to ground).
  bool Factor(double omega);
  // Replaces b (node currents) by the node voltages Y^-1 b; only after a
  // successful Factor. Entry 0 is set to zero.
  void Solve(Vector& b) const;
  // r = -(dY/domega) v at the factorised omega, the right-hand side of the
  // derivative of the solution: dv/domega = Y^-1 r.
  void NegatedDerivative(const Vector& v, Vector& r) const;

 private:
  struct Branch {
    ElementKind kind;
    int a;
    int b;
    double value;
    double coefficient;  // C, or 1/R, or 1/L
  };
  struct DenseFactor;
  // One entry of a banded Y as G + j (omega C - K / omega), and its slope
  // j (C + K / omega^2).
  struct BandParts {
    double conductance = 0.0;
    double capacitance = 0.0;
    double inverse_inductance = 0.0;
    std::complex<double> At(double omega, double inverse_omega) const {
      return {conductance, omega * capacitance - inverse_inductance * inverse_omega};
    }
    std::complex<double> Slope(double inverse_omega) const {
      return {0.0, capacitance + inverse_inductance * inverse_omega * inverse_omega};
    }
  };

  enum class Factorisation { kNone, kTridiagonal, kDense };

  Factorisation FactorTridiagonal();
  Factorisation FactorDense();

  std::vector<Branch> branches_;
  int node_count_ = 0;
  bool tridiagonal_ = false;
  Factorisation factorisation_ = Factorisation::kNone;
  double omega_ = 0.0;
  double inverse_omega_ = 0.0;
  // The tridiagonal Y in the chain's order: diagonal_[p] and coupling_[p] =
  // Y(p, p+1) = Y(p+1, p),
  // then the reciprocals of the pivots and the multipliers of its
  // elimination.
  std::vector<std::complex<double>> diagonal_;
  std::vector<std::complex<double>> coupling_;
  std::vector<std::complex<double>> pivot_;
  std::vector<std::complex<double>> multiplier_;
  // The node at each place along the chain (entry 0 is ground), and the
  // right-hand side in that order while it is solved.
  std::vector<int> node_at_;
  bool in_order_ = false;  // node_at_[p] == p
  mutable std::vector<std::complex<double>> scratch_;
  std::vector<BandParts> diagonal_parts_;
  std::vector<BandParts> coupling_parts_;
  std::unique_ptr<DenseFactor> dense_;
};

}  // namespace zd
