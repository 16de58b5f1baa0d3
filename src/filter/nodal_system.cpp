// Assembly and factorisation of the nodal admittance matrix.
#include "filter/nodal_system.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zd {
namespace {

using Complex = std::complex<double>;

constexpr int kGround = 0;
// A pivot this much smaller than its row is treated as zero, and the point
// is factorised with row exchanges instead.
constexpr double kPivotFloor = 1e-13;

Complex Admittance(ElementKind kind, double value, double omega) {
  switch (kind) {
    case ElementKind::kResistor:
      return {1.0 / value, 0.0};
    case ElementKind::kCapacitor:
      return {0.0, omega * value};
    case ElementKind::kInductor:
      return {0.0, -1.0 / (omega * value)};
  }
  return {};
}

Complex AdmittanceSlope(ElementKind kind, double value, double omega) {
  switch (kind) {
    case ElementKind::kResistor:
      return {};
    case ElementKind::kCapacitor:
      return {0.0, value};
    case ElementKind::kInductor:
      return {0.0, 1.0 / (omega * omega * value)};
  }
  return {};
}

bool Usable(Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

}  // namespace

struct NodalSystem::DenseFactor {
  Eigen::MatrixXcd y;
  Eigen::PartialPivLU<Eigen::MatrixXcd> lu;
  Eigen::VectorXcd rhs;
};

NodalSystem::NodalSystem(const Network& network) : node_count_(network.NodeCount()) {
  tridiagonal_ = true;
  for (const NetworkElement& e : network.elements) {
    if (e.node_a == e.node_b) continue;  // carries no current
    branches_.push_back({e.kind, e.node_a, e.node_b, e.value});
    if (e.node_a != kGround && e.node_b != kGround && std::abs(e.node_a - e.node_b) != 1) {
      tridiagonal_ = false;
    }
  }
  const auto n = static_cast<std::size_t>(node_count_);
  diagonal_.assign(n, {});
  coupling_.assign(n, {});
  pivot_.assign(n, {});
  multiplier_.assign(n, {});
}

NodalSystem::~NodalSystem() = default;
NodalSystem::NodalSystem(NodalSystem&&) noexcept = default;
NodalSystem& NodalSystem::operator=(NodalSystem&&) noexcept = default;

bool NodalSystem::Factor(double omega) {
  omega_ = omega;
  factorisation_ = tridiagonal_ ? FactorTridiagonal() : Factorisation::kNone;
  if (factorisation_ == Factorisation::kNone) factorisation_ = FactorDense();
  return factorisation_ != Factorisation::kNone;
}

NodalSystem::Factorisation NodalSystem::FactorTridiagonal() {
  std::fill(diagonal_.begin(), diagonal_.end(), Complex{});
  std::fill(coupling_.begin(), coupling_.end(), Complex{});
  for (const Branch& br : branches_) {
    const Complex y = Admittance(br.kind, br.value, omega_);
    if (br.a != kGround) diagonal_[br.a] += y;
    if (br.b != kGround) diagonal_[br.b] += y;
    if (br.a != kGround && br.b != kGround) coupling_[std::min(br.a, br.b)] -= y;
  }
  // Elimination without row exchanges: each pivot is the admittance at its
  // node of the part of the network before it, which a passive network keeps
  // away from zero except at isolated frequencies; those go the dense way.
  const int last = node_count_ - 1;
  for (int j = 1; j <= last; ++j) {
    Complex p = diagonal_[j];
    if (j > 1) {
      multiplier_[j] = coupling_[j - 1] / pivot_[j - 1];
      p -= multiplier_[j] * coupling_[j - 1];
    }
    const double row = std::abs(diagonal_[j]) + std::abs(coupling_[j - 1]) +
                       (j < last ? std::abs(coupling_[j]) : 0.0);
    if (!Usable(p) || std::abs(p) <= kPivotFloor * row) return Factorisation::kNone;
    pivot_[j] = p;
  }
  return Factorisation::kTridiagonal;
}

NodalSystem::Factorisation NodalSystem::FactorDense() {
  const int m = node_count_ - 1;
  if (!dense_) dense_ = std::make_unique<DenseFactor>();
  DenseFactor& d = *dense_;
  d.y.setZero(m, m);
  for (const Branch& br : branches_) {
    const Complex y = Admittance(br.kind, br.value, omega_);
    if (br.a != kGround) d.y(br.a - 1, br.a - 1) += y;
    if (br.b != kGround) d.y(br.b - 1, br.b - 1) += y;
    if (br.a != kGround && br.b != kGround) {
      d.y(br.a - 1, br.b - 1) -= y;
      d.y(br.b - 1, br.a - 1) -= y;
    }
  }
  d.lu.compute(d.y);
  const auto& u = d.lu.matrixLU();
  for (int j = 0; j < m; ++j) {
    if (!Usable(u(j, j)) || u(j, j) == Complex{}) return Factorisation::kNone;
  }
  return Factorisation::kDense;
}

void NodalSystem::Solve(Vector& b) const {
  const int last = node_count_ - 1;
  b[kGround] = {};
  if (factorisation_ == Factorisation::kDense) {
    DenseFactor& d = *dense_;
    d.rhs.resize(last);
    for (int j = 1; j <= last; ++j) d.rhs(j - 1) = b[j];
    d.rhs = d.lu.solve(d.rhs);
    for (int j = 1; j <= last; ++j) b[j] = d.rhs(j - 1);
    return;
  }
  for (int j = 2; j <= last; ++j) b[j] -= multiplier_[j] * b[j - 1];
  b[last] /= pivot_[last];
  for (int j = last - 1; j >= 1; --j) b[j] = (b[j] - coupling_[j] * b[j + 1]) / pivot_[j];
}

void NodalSystem::ApplyDerivative(const Vector& v, Vector& r) const {
  r.assign(v.size(), Complex{});
  for (const Branch& br : branches_) {
    const Complex slope = AdmittanceSlope(br.kind, br.value, omega_);
    if (slope == Complex{}) continue;
    // v[0] is ground and zero.
    const Complex current = slope * (v[br.a] - v[br.b]);
    if (br.a != kGround) r[br.a] += current;
    if (br.b != kGround) r[br.b] -= current;
  }
  r[kGround] = {};
}

}  // namespace zd
