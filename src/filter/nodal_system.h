// The nodal equations Y(w) v = i of a network, built and factorised at one
// angular frequency at a time. A ladder, however its nodes are numbered, has
// a tridiagonal Y once its nodes are taken in their order along it, which is
// eliminated in a few operations per node from the admittances of its
// branches, so that no pivot is the small difference of large entries; any
// other network goes through a sparse LU factorisation whose pattern is
// analysed once for all frequencies.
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

  // Builds and factorises Y(omega) for omega > 0; false when it is singular:
  // always when a part of the network has no path to ground, and at a
  // frequency where the network's admittances cancel.
  bool Factor(double omega);
  // Replaces b (node currents) by the node voltages Y^-1 b; only after a
  // successful Factor. Entry 0 is set to zero.
  void Solve(Vector& b) const;
  // r = -(dY/domega) v at the factorised omega, the right-hand side of the
  // derivative of the solution: dv/domega = Y^-1 r. v is the solution of
  // the last Solve.
  void NegatedDerivative(const Vector& v, Vector& r) const;

 private:
  struct Branch {
    ElementKind kind;
    int a;
    int b;
    double value;
    double coefficient;  // C, or 1/R, or 1/L
  };
  struct SparseFactor;
  // One entry of Y, or one branch of a chain, as G + j (omega C - K /
  // omega), and its slope j (C + K / omega^2).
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
    void Add(ElementKind kind, double coefficient) {
      switch (kind) {
        case ElementKind::kResistor:
          conductance += coefficient;
          break;
        case ElementKind::kCapacitor:
          capacitance += coefficient;
          break;
        case ElementKind::kInductor:
          inverse_inductance += coefficient;
          break;
      }
    }
  };

  enum class Factorisation { kNone, kTridiagonal, kSparse };

  Factorisation FactorTridiagonal();
  Factorisation FactorSparse();
  void SolveTridiagonal(Vector& b) const;

  std::vector<Branch> branches_;
  int node_count_ = 0;
  bool floating_ = false;  // some nodes have no path to ground
  bool tridiagonal_ = false;
  Factorisation factorisation_ = Factorisation::kNone;
  double omega_ = 0.0;
  double inverse_omega_ = 0.0;
  // Along the chain, at the factorised omega: series_[p], the admittance of
  // the branches from place p to place p+1 (so Y(p, p+1) = -series_[p]);
  // back_[p], the admittance to ground at place p of the shunt branches
  // there and of all of the chain before it; pivot_[p] = 1 / (back_[p] +
  // series_[p]); and forward_[p] = series_[p - 1] pivot_[p - 1], the share
  // of a current at place p - 1 that goes on to place p.
  std::vector<std::complex<double>> series_;
  std::vector<std::complex<double>> back_;
  std::vector<std::complex<double>> pivot_;
  std::vector<std::complex<double>> forward_;
  // The node at each place along the chain (entry 0 is ground), and the
  // right-hand side in that order while it is solved.
  std::vector<int> node_at_;
  bool in_order_ = false;  // node_at_[p] == p
  mutable std::vector<std::complex<double>> scratch_;
  // The voltage across each series place, v(p) - v(p+1), of the last
  // solve: taken from the elimination itself, it keeps its precision where
  // the two voltages agree in most of their digits.
  mutable std::vector<std::complex<double>> across_;
  std::vector<BandParts> shunt_parts_;
  std::vector<BandParts> series_parts_;
  std::unique_ptr<SparseFactor> sparse_;
};

}  // namespace zd
