// Assembly and factorisation of the nodal admittance matrix.
#include "filter/nodal_system.h"

#include <Eigen/SparseCore>
#include <Eigen/SparseLU>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "filter/network_connectivity.h"

namespace zd {
namespace {

using Complex = std::complex<double>;

constexpr int kGround = 0;
// A pivot this much smaller than the admittances it sums is treated as
// zero, and the point is factorised with row exchanges instead.
constexpr double kPivotFloor = 1e-13;

// The reciprocal of a resistance or an inductance is taken once per
// network, so a point costs multiplications only.
double Coefficient(ElementKind kind, double value) {
  return kind == ElementKind::kCapacitor ? value : 1.0 / value;
}

// |re| + |im|: within a factor of sqrt(2) of the modulus, without hypot.
double Size(Complex z) { return std::abs(z.real()) + std::abs(z.imag()); }

// The square of a pivot is used only where it stays well inside the range
// of a double; beyond these it would overflow or lose its digits.
constexpr double kSmallestSafeNorm = 1e-290;
constexpr double kLargestSafeNorm = 1e290;

// 1 / z by its conjugate; a pivot too large or too small for its square is
// scaled first (Smith's division), so that any admittance a deck's values
// give has a reciprocal.
Complex Reciprocal(Complex z) {
  const double norm = std::norm(z);
  if (norm > kSmallestSafeNorm && norm < kLargestSafeNorm) return std::conj(z) / norm;
  if (std::abs(z.real()) >= std::abs(z.imag())) {
    const double ratio = z.imag() / z.real();
    const double denominator = z.real() + z.imag() * ratio;
    return {1.0 / denominator, -ratio / denominator};
  }
  const double ratio = z.real() / z.imag();
  const double denominator = z.real() * ratio + z.imag();
  return {ratio / denominator, -1.0 / denominator};
}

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

// Y without ground's row and column, its pattern fixed by the branches; the
// value of each stored entry is G + j (omega C - K / omega) from the sums of
// its branches, taken once.
struct NodalSystem::SparseFactor {
  Eigen::SparseMatrix<Complex> y;
  std::vector<BandParts> entry_parts;
  using Lu = Eigen::SparseLU<Eigen::SparseMatrix<Complex>, Eigen::COLAMDOrdering<int>>;
  // Made afresh after a failure: a factorisation that failed leaves state
  // behind that can let the next one report success on a singular matrix.
  std::unique_ptr<Lu> lu;
  Eigen::VectorXcd rhs;
};

NodalSystem::NodalSystem(const Network& network)
    : node_count_(network.NodeCount()), floating_(!FloatingNodeGroups(network).empty()) {
  for (const NetworkElement& e : network.elements) {
    if (e.node_a == e.node_b) continue;  // carries no current
    branches_.push_back({e.kind, e.node_a, e.node_b, e.value, Coefficient(e.kind, e.value)});
  }
  const auto n = static_cast<std::size_t>(node_count_);
  std::vector<BranchNodes> ends;
  for (const Branch& br : branches_) ends.push_back({br.a, br.b});
  node_at_ = PathOrder(ends, node_count_);
  tridiagonal_ = !node_at_.empty();
  if (!tridiagonal_) return;
  series_.assign(n, {});
  back_.assign(n, {});
  pivot_.assign(n, {});
  forward_.assign(n, {});
  scratch_.assign(n, {});
  across_.assign(n, {});
  std::vector<int> position(n, 0);
  in_order_ = true;
  for (int p = 1; p < node_count_; ++p) {
    position[node_at_[p]] = p;
    in_order_ = in_order_ && node_at_[p] == p;
  }
  // The branches to ground at each place and between consecutive places,
  // each as G + j (omega C - K / omega): the sums are taken once here, so a
  // point needs no pass over the elements.
  shunt_parts_.assign(n, {});
  series_parts_.assign(n, {});
  for (const Branch& br : branches_) {
    const int a = position[br.a], b = position[br.b];
    BandParts& parts = br.a == kGround   ? shunt_parts_[b]
                       : br.b == kGround ? shunt_parts_[a]
                                         : series_parts_[std::min(a, b)];
    parts.Add(br.kind, br.coefficient);
  }
}

NodalSystem::~NodalSystem() = default;
NodalSystem::NodalSystem(const NodalSystem& other)
    : branches_(other.branches_),
      node_count_(other.node_count_),
      floating_(other.floating_),
      tridiagonal_(other.tridiagonal_),
      series_(other.series_),
      back_(other.back_),
      pivot_(other.pivot_),
      forward_(other.forward_),
      node_at_(other.node_at_),
      in_order_(other.in_order_),
      scratch_(other.scratch_),
      across_(other.across_),
      shunt_parts_(other.shunt_parts_),
      series_parts_(other.series_parts_) {}
NodalSystem::NodalSystem(NodalSystem&&) noexcept = default;
NodalSystem& NodalSystem::operator=(NodalSystem&&) noexcept = default;

bool NodalSystem::Factor(double omega) {
  omega_ = omega;
  inverse_omega_ = 1.0 / omega;
  // Rounding can leave a pivot of a singular matrix a little off zero, so
  // nodes cut off from ground are found from the graph, not the numbers.
  if (floating_) {
    factorisation_ = Factorisation::kNone;
    return false;
  }
  factorisation_ = tridiagonal_ ? FactorTridiagonal() : Factorisation::kNone;
  if (factorisation_ == Factorisation::kNone) factorisation_ = FactorSparse();
  return factorisation_ != Factorisation::kNone;
}

NodalSystem::Factorisation NodalSystem::FactorTridiagonal() {
  // Each pivot is the admittance at its place of the chain before it and of
  // the branches on from it: a sum of admittances, never the difference
  // Y(p, p) - Y(p, p-1)^2 / pivot, which loses every digit of the small
  // parts when one branch is many orders above the others. A passive
  // network keeps the pivots away from zero except at isolated frequencies;
  // those go the sparse way.
  const int last = node_count_ - 1;
  for (int p = 1; p <= last; ++p) {
    series_[p] = p < last ? series_parts_[p].At(omega_, inverse_omega_) : Complex{};
    Complex back = shunt_parts_[p].At(omega_, inverse_omega_);
    if (p > 1) {
      // What reaches place p through the series branch from the chain
      // before it: their admittances in series.
      forward_[p] = Times(series_[p - 1], pivot_[p - 1]);
      back += Times(forward_[p], back_[p - 1]);
    }
    back_[p] = back;
    const Complex sum = back + series_[p];
    const double parts = Size(back) + Size(series_[p]);
    if (!Usable(sum) || !(Size(sum) > kPivotFloor * parts)) return Factorisation::kNone;
    pivot_[p] = Reciprocal(sum);
  }
  return Factorisation::kTridiagonal;
}

NodalSystem::Factorisation NodalSystem::FactorSparse() {
  const int m = node_count_ - 1;
  if (!sparse_) {
    sparse_ = std::make_unique<SparseFactor>();
    SparseFactor& f = *sparse_;
    // The pattern, then each branch's parts added into the stored entries
    // it touches.
    std::vector<Eigen::Triplet<Complex>> entries;
    for (int j = 1; j <= m; ++j) entries.emplace_back(j - 1, j - 1, Complex{});
    for (const Branch& br : branches_) {
      if (br.a != kGround && br.b != kGround) {
        entries.emplace_back(br.a - 1, br.b - 1, Complex{});
        entries.emplace_back(br.b - 1, br.a - 1, Complex{});
      }
    }
    f.y.resize(m, m);
    f.y.setFromTriplets(entries.begin(), entries.end());
    f.y.makeCompressed();
    f.entry_parts.assign(static_cast<std::size_t>(f.y.nonZeros()), {});
    const auto add = [&](int row, int column, const Branch& br, double sign) {
      f.entry_parts[&f.y.coeffRef(row, column) - f.y.valuePtr()].Add(br.kind,
                                                                     sign * br.coefficient);
    };
    for (const Branch& br : branches_) {
      if (br.a != kGround) add(br.a - 1, br.a - 1, br, 1.0);
      if (br.b != kGround) add(br.b - 1, br.b - 1, br, 1.0);
      if (br.a != kGround && br.b != kGround) {
        add(br.a - 1, br.b - 1, br, -1.0);
        add(br.b - 1, br.a - 1, br, -1.0);
      }
    }
  }
  SparseFactor& f = *sparse_;
  Complex* values = f.y.valuePtr();
  for (std::size_t k = 0; k < f.entry_parts.size(); ++k) {
    values[k] = f.entry_parts[k].At(omega_, inverse_omega_);
  }
  // The ordering depends on the pattern alone: worked out at the first
  // frequency and kept for all the others.
  if (!f.lu) {
    f.lu = std::make_unique<SparseFactor::Lu>();
    f.lu->analyzePattern(f.y);
  }
  f.lu->factorize(f.y);
  // A zero, infinite or undefined pivot makes the sum of their logarithms
  // other than finite.
  if (f.lu->info() != Eigen::Success || !std::isfinite(f.lu->logAbsDeterminant().real())) {
    f.lu.reset();
    return Factorisation::kNone;
  }
  return Factorisation::kSparse;
}

void NodalSystem::Solve(Vector& b) const {
  const int last = node_count_ - 1;
  b[kGround] = {};
  if (factorisation_ == Factorisation::kTridiagonal) {
    SolveTridiagonal(b);
    return;
  }
  SparseFactor& f = *sparse_;
  f.rhs.resize(last);
  for (int j = 1; j <= last; ++j) f.rhs(j - 1) = b[j];
  f.rhs = f.lu->solve(f.rhs);
  for (int j = 1; j <= last; ++j) b[j] = f.rhs(j - 1);
}

void NodalSystem::SolveTridiagonal(Vector& b) const {
  const int last = node_count_ - 1;
  // A ladder numbered along its length is solved in place.
  Vector& x = in_order_ ? b : scratch_;
  if (!in_order_) {
    for (int p = 1; p <= last; ++p) x[p] = b[node_at_[p]];
  }
  // The currents carried forward along the chain, then the voltages back
  // from its far end, each as the one beyond it and the voltage across the
  // series branch between them: v(p) - v(p+1) = (x(p) - back(p) v(p+1)) /
  // (back(p) + series(p)), which keeps the drop across a near short.
  for (int p = 2; p <= last; ++p) x[p] += Times(forward_[p], x[p - 1]);
  x[last] = Times(x[last], pivot_[last]);
  across_[last] = {};
  for (int p = last - 1; p >= 1; --p) {
    across_[p] = Times(x[p] - Times(back_[p], x[p + 1]), pivot_[p]);
    x[p] = x[p + 1] + across_[p];
  }
  if (!in_order_) {
    for (int p = 1; p <= last; ++p) b[node_at_[p]] = x[p];
  }
}

void NodalSystem::NegatedDerivative(const Vector& v, Vector& r) const {
  r.resize(v.size());
  r[kGround] = {};
  if (factorisation_ == Factorisation::kTridiagonal) {
    // Branch by branch, with the series voltages the elimination gave: the
    // current of each branch's slope, out of its place and into the next.
    const int last = node_count_ - 1;
    Complex into = {};
    for (int p = 1; p <= last; ++p) {
      const Complex on =
          p < last ? Times(series_parts_[p].Slope(inverse_omega_), across_[p]) : Complex{};
      const Complex sum = Times(shunt_parts_[p].Slope(inverse_omega_), v[node_at_[p]]) + on - into;
      r[node_at_[p]] = -sum;
      into = on;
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
