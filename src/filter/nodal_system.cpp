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

// The reciprocal of a resistance or an inductance is taken once per
// network, so a point costs multiplications only.
double Coefficient(ElementKind kind, double value) {
  return kind == ElementKind::kCapacitor ? value : 1.0 / value;
}

Complex Admittance(ElementKind kind, double coefficient, double omega, double inverse_omega) {
  switch (kind) {
    case ElementKind::kResistor:
      return {coefficient, 0.0};
    case ElementKind::kCapacitor:
      return {0.0, omega * coefficient};
    case ElementKind::kInductor:
      return {0.0, -coefficient * inverse_omega};
  }
  return {};
}

// |re| + |im|: within a factor of sqrt(2) of the modulus, without hypot.
double Size(Complex z) { return std::abs(z.real()) + std::abs(z.imag()); }

// 1 / z by its conjugate: the element values are singles, so the square of
// a pivot stays far inside the range of a double.
Complex Reciprocal(Complex z) { return std::conj(z) / std::norm(z); }

Complex AdmittanceSlope(ElementKind kind, double coefficient, double inverse_omega) {
  switch (kind) {
    case ElementKind::kResistor:
      return {};
    case ElementKind::kCapacitor:
      return {0.0, coefficient};
    case ElementKind::kInductor:
      return {0.0, coefficient * inverse_omega * inverse_omega};
  }
  return {};
}

// The product by its textbook formula: std::complex's product also guards
// against infinities and NaN at a branch per product, which the banded
// path, called at every point, cannot afford; a NaN still propagates.
Complex Times(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

bool Usable(Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

// When the elements between nodes (not to ground) join the nodes in one
// chain, as in any ladder however it is numbered, the nodes in their order
// along it, indexed from 1 (entry 0 is ground); otherwise empty. In that
// order Y is tridiagonal. The chain starts from its lower-numbered end, so
// a ladder numbered along its length keeps its own numbers.
std::vector<int> PathOrder(const std::vector<NodalSystem::BranchNodes>& branches, int node_count) {
  const int nodes = node_count - 1;
  std::vector<std::vector<int>> neighbours(static_cast<std::size_t>(node_count));
  for (const auto& [a, b] : branches) {
    if (a == kGround || b == kGround) continue;
    auto& na = neighbours[a];
    if (std::find(na.begin(), na.end(), b) != na.end()) continue;
    na.push_back(b);
    neighbours[b].push_back(a);
    if (na.size() > 2 || neighbours[b].size() > 2) return {};
  }
  int start = 0;
  for (int j = 1; j <= nodes && start == 0; ++j) {
    if (neighbours[j].size() <= 1) start = j;
  }
  if (start == 0) return nodes == 0 ? std::vector<int>{kGround} : std::vector<int>{};  // a ring
  std::vector<int> order = {kGround, start};
  for (int previous = kGround, at = start; static_cast<int>(order.size()) <= nodes;) {
    int next = kGround;
    for (int candidate : neighbours[at]) {
      if (candidate != previous) next = candidate;
    }
    if (next == kGround) return {};  // more than one chain
    previous = at;
    at = next;
    order.push_back(at);
  }
  return order;
}

}  // namespace

struct NodalSystem::DenseFactor {
  Eigen::MatrixXcd y;
  Eigen::PartialPivLU<Eigen::MatrixXcd> lu;
  Eigen::VectorXcd rhs;
};

NodalSystem::NodalSystem(const Network& network) : node_count_(network.NodeCount()) {
  for (const NetworkElement& e : network.elements) {
    if (e.node_a == e.node_b) continue;  // carries no current
    branches_.push_back({e.kind, e.node_a, e.node_b, e.value, Coefficient(e.kind, e.value)});
  }
  const auto n = static_cast<std::size_t>(node_count_);
  diagonal_.assign(n, {});
  coupling_.assign(n, {});
  pivot_.assign(n, {});
  multiplier_.assign(n, {});
  scratch_.assign(n, {});
  std::vector<BranchNodes> ends;
  for (const Branch& br : branches_) ends.push_back({br.a, br.b});
  node_at_ = PathOrder(ends, node_count_);
  tridiagonal_ = !node_at_.empty();
  if (!tridiagonal_) return;
  std::vector<int> position(n, 0);
  in_order_ = true;
  for (int p = 1; p < node_count_; ++p) {
    position[node_at_[p]] = p;
    in_order_ = in_order_ && node_at_[p] == p;
  }
  // The banded Y is G + j (omega C - K / omega) entry by entry, in the
  // order along the path: the sums are taken once here, so a point needs
  // no pass over the elements.
  diagonal_parts_.assign(n, {});
  coupling_parts_.assign(n, {});
  for (const Branch& br : branches_) {
    const auto add = [&](BandParts& parts, double sign) {
      switch (br.kind) {
        case ElementKind::kResistor:
          parts.conductance += sign * br.coefficient;
          break;
        case ElementKind::kCapacitor:
          parts.capacitance += sign * br.coefficient;
          break;
        case ElementKind::kInductor:
          parts.inverse_inductance += sign * br.coefficient;
          break;
      }
    };
    const int a = position[br.a], b = position[br.b];
    if (br.a != kGround) add(diagonal_parts_[a], 1.0);
    if (br.b != kGround) add(diagonal_parts_[b], 1.0);
    if (br.a != kGround && br.b != kGround) add(coupling_parts_[std::min(a, b)], -1.0);
  }
}

NodalSystem::~NodalSystem() = default;
NodalSystem::NodalSystem(const NodalSystem& other)
    : branches_(other.branches_),
      node_count_(other.node_count_),
      tridiagonal_(other.tridiagonal_),
      diagonal_(other.diagonal_),
      coupling_(other.coupling_),
      pivot_(other.pivot_),
      multiplier_(other.multiplier_),
      node_at_(other.node_at_),
      in_order_(other.in_order_),
      scratch_(other.scratch_),
      diagonal_parts_(other.diagonal_parts_),
      coupling_parts_(other.coupling_parts_) {}
NodalSystem::NodalSystem(NodalSystem&&) noexcept = default;
NodalSystem& NodalSystem::operator=(NodalSystem&&) noexcept = default;

bool NodalSystem::Factor(double omega) {
  omega_ = omega;
  inverse_omega_ = 1.0 / omega;
  factorisation_ = tridiagonal_ ? FactorTridiagonal() : Factorisation::kNone;
  if (factorisation_ == Factorisation::kNone) factorisation_ = FactorDense();
  return factorisation_ != Factorisation::kNone;
}

NodalSystem::Factorisation NodalSystem::FactorTridiagonal() {
  for (int j = 1; j < node_count_; ++j) {
    diagonal_[j] = diagonal_parts_[j].At(omega_, inverse_omega_);
    coupling_[j] = coupling_parts_[j].At(omega_, inverse_omega_);
  }
  // Elimination without row exchanges: each pivot is the admittance at its
  // node of the part of the network before it, which a passive network keeps
  // away from zero except at isolated frequencies; those go the dense way.
  const int last = node_count_ - 1;
  for (int j = 1; j <= last; ++j) {
    Complex p = diagonal_[j];
    if (j > 1) {
      multiplier_[j] = Times(coupling_[j - 1], pivot_[j - 1]);
      p -= Times(multiplier_[j], coupling_[j - 1]);
    }
    const double row =
        Size(diagonal_[j]) + Size(coupling_[j - 1]) + (j < last ? Size(coupling_[j]) : 0.0);
    if (!Usable(p) || Size(p) <= kPivotFloor * row) return Factorisation::kNone;
    pivot_[j] = Reciprocal(p);
  }
  return Factorisation::kTridiagonal;
}

NodalSystem::Factorisation NodalSystem::FactorDense() {
  const int m = node_count_ - 1;
  if (!dense_) dense_ = std::make_unique<DenseFactor>();
  DenseFactor& d = *dense_;
  d.y.setZero(m, m);
  for (const Branch& br : branches_) {
    const Complex y = Admittance(br.kind, br.coefficient, omega_, inverse_omega_);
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
  // A ladder numbered along its length is solved in place.
  Vector& x = in_order_ ? b : scratch_;
  if (!in_order_) {
    for (int p = 1; p <= last; ++p) x[p] = b[node_at_[p]];
  }
  for (int p = 2; p <= last; ++p) x[p] -= Times(multiplier_[p], x[p - 1]);
  x[last] = Times(x[last], pivot_[last]);
  for (int p = last - 1; p >= 1; --p) x[p] = Times(x[p] - Times(coupling_[p], x[p + 1]), pivot_[p]);
  if (!in_order_) {
    for (int p = 1; p <= last; ++p) b[node_at_[p]] = x[p];
  }
}

void NodalSystem::NegatedDerivative(const Vector& v, Vector& r) const {
  r.resize(v.size());
  r[kGround] = {};
  if (tridiagonal_) {
    // Every other entry is written; the sum is negated as it is stored,
    // which is exact, so the result is the negated product bit for bit.
    const int last = node_count_ - 1;
    for (int p = 1; p <= last; ++p) {
      Complex sum = Times(diagonal_parts_[p].Slope(inverse_omega_), v[node_at_[p]]);
      if (p > 1) sum += Times(coupling_parts_[p - 1].Slope(inverse_omega_), v[node_at_[p - 1]]);
      if (p < last) sum += Times(coupling_parts_[p].Slope(inverse_omega_), v[node_at_[p + 1]]);
      r[node_at_[p]] = -sum;
    }
    return;
  }
  std::fill(r.begin(), r.end(), Complex{});
  for (const Branch& br : branches_) {
    const Complex slope = AdmittanceSlope(br.kind, br.coefficient, inverse_omega_);
    if (slope == Complex{}) continue;
    // v[0] is ground and zero.
    const Complex current = slope * (v[br.a] - v[br.b]);
    if (br.a != kGround) r[br.a] += current;
    if (br.b != kGround) r[br.b] -= current;
  }
  r[kGround] = {};
  for (Complex& entry : r) entry = -entry;
}

}  // namespace zd
