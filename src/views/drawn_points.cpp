// Picking the points a drawing needs.
#include "views/drawn_points.h"

#include <algorithm>
#include <cmath>

namespace zd {
namespace {

enum ValueClass : unsigned { kFinite = 0, kNotANumber = 1, kPlusInfinity = 2, kMinusInfinity = 3 };
constexpr unsigned kClassBits = 2;

unsigned ClassOf(double v) {
  if (std::isnan(v)) return kNotANumber;
  if (std::isinf(v)) return v > 0 ? kPlusInfinity : kMinusInfinity;
  return kFinite;
}

using CurveValues = std::array<double, DrawnPoints::kCurves>;

CurveValues Curves(const DrawnPoints::Candidate& c, bool with_nominal) {
  return {c.point.gain_db, c.point.return_loss_db, with_nominal ? c.nominal.gain_db : 0.0};
}

unsigned Classes(const CurveValues& values) {
  unsigned classes = 0;
  for (double v : values) classes = (classes << kClassBits) | ClassOf(v);
  return classes;
}

void Keep(DrawnPoints& drawn, const DrawnPoints::Candidate& c) {
  drawn.points.push_back(c.point);
  if (drawn.with_nominal) drawn.nominal.push_back(c.nominal);
}

// The run's points after its first (kept when the run opened), each once,
// in the order they came.
void CloseRun(DrawnPoints& drawn) {
  if (!drawn.open) return;
  std::vector<const DrawnPoints::Candidate*> kept = {&drawn.last};
  for (std::size_t i = 0; i < DrawnPoints::kCurves; ++i) {
    kept.push_back(&drawn.lowest[i]);
    kept.push_back(&drawn.highest[i]);
  }
  std::sort(kept.begin(), kept.end(),
            [](const auto* a, const auto* b) { return a->index < b->index; });
  std::size_t written = drawn.first_index;
  for (const DrawnPoints::Candidate* c : kept) {
    if (c->index == written) continue;
    Keep(drawn, *c);
    written = c->index;
  }
  drawn.open = false;
}

void Add(DrawnPoints& drawn, const DrawnPoints::Candidate& c) {
  const std::int64_t column = drawn.column_of(c.point.frequency_hz);
  const CurveValues values = Curves(c, drawn.with_nominal);
  const unsigned classes = Classes(values);
  if (!drawn.open || column != drawn.column || classes != drawn.classes) {
    CloseRun(drawn);
    drawn.open = true;
    drawn.column = column;
    drawn.classes = classes;
    drawn.first_index = c.index;
    drawn.lowest.fill(c);
    drawn.highest.fill(c);
    Keep(drawn, c);
  } else {
    // Strictly lower or higher: a NaN never replaces, and of equal values
    // the first is kept.
    for (std::size_t i = 0; i < DrawnPoints::kCurves; ++i) {
      if (values[i] < Curves(drawn.lowest[i], drawn.with_nominal)[i]) drawn.lowest[i] = c;
      if (values[i] > Curves(drawn.highest[i], drawn.with_nominal)[i]) drawn.highest[i] = c;
    }
  }
  drawn.last = c;
}

}  // namespace

DrawnPoints StartDrawnPoints(ColumnOf column_of, bool with_nominal) {
  DrawnPoints drawn;
  drawn.column_of = std::move(column_of);
  drawn.with_nominal = with_nominal;
  return drawn;
}

void AddDrawnPoints(DrawnPoints& drawn, const PointBlock& block) {
  for (std::size_t k = 0; k < block.points.size(); ++k) {
    DrawnPoints::Candidate c;
    c.index = drawn.next_index++;
    c.point = block.points[k];
    if (drawn.with_nominal) c.nominal = block.nominal[k];
    Add(drawn, c);
  }
}

void FinishDrawnPoints(DrawnPoints& drawn) { CloseRun(drawn); }

}  // namespace zd
