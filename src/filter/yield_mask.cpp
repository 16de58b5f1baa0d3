// Placing frequencies against a mask and the figures of one response.
#include "filter/yield_mask.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zd {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The band's edges map onto 1 only to within a few roundings (f1 f2 / f1 is
// not always f2); a frequency this close to an edge belongs to its region.
constexpr double kEdgeSlack = 1e-12;

// fs, and for a two-edge band also its mirror f1 f2 / fs.
std::vector<double> StopbandEdges(const FilterBand& band, const YieldMask& mask) {
  if (!IsTwoEdgeBand(band.kind)) return {mask.stopband_hz};
  return {mask.stopband_hz, band.lower_hz * band.upper_hz / mask.stopband_hz};
}

std::vector<double> PassbandEdges(const FilterBand& band) {
  if (!IsTwoEdgeBand(band.kind)) return {band.cutoff_hz};
  return {band.lower_hz, band.upper_hz};
}

// The loss in dB: the negated transducer gain.
double Loss(double gain_db) { return -gain_db; }

}  // namespace

std::optional<MaskFault> FindMaskFault(const FilterBand& band, const YieldMask& mask) {
  const auto positive = [](double x) { return x > 0.0 && std::isfinite(x); };
  const bool match_usable =
      !mask.return_loss_db || (*mask.return_loss_db >= 0.0 && std::isfinite(*mask.return_loss_db));
  if (!positive(mask.passband_loss_db) || !positive(mask.stopband_loss_db) || !match_usable) {
    return MaskFault::kLimitNotPositive;
  }
  if (!positive(mask.stopband_hz)) return MaskFault::kStopbandEdgeNotPositive;
  // Beyond the edge the band maps fs above 1 on the prototype's axis (the
  // centre of a band-pass maps to 0, that of a band-stop to infinity).
  if (!(PrototypeFrequency(band, mask.stopband_hz) > 1.0))
    return MaskFault::kStopbandEdgeInPassband;
  return std::nullopt;
}

std::vector<MaskFrequency> PlaceFrequencies(const FilterBand& band, const YieldMask& mask,
                                            const std::vector<double>& frequencies_hz) {
  const double stop = PrototypeFrequency(band, mask.stopband_hz);
  const std::vector<double> edges = StopbandEdges(band, mask);
  std::vector<MaskFrequency> placed;
  placed.reserve(frequencies_hz.size());
  for (double f : frequencies_hz) {
    const double w = PrototypeFrequency(band, f);
    MaskFrequency m;
    m.hz = f;
    m.passband = w <= 1.0 + kEdgeSlack;
    m.stopband = w >= stop * (1.0 - kEdgeSlack);
    m.stopband_edge = std::find(edges.begin(), edges.end(), f) != edges.end();
    placed.push_back(m);
  }
  return placed;
}

MaskSweep BuildMaskSweep(const FilterBand& band, const YieldMask& mask,
                         const std::vector<double>& grid_hz) {
  std::vector<double> all = grid_hz;
  if (!grid_hz.empty()) {
    const auto [low, high] = std::minmax_element(grid_hz.begin(), grid_hz.end());
    std::vector<double> edges = PassbandEdges(band);
    for (double e : StopbandEdges(band, mask)) edges.push_back(e);
    for (double e : edges) {
      const bool inside = e >= *low && e <= *high;
      if (inside && std::find(grid_hz.begin(), grid_hz.end(), e) == grid_hz.end()) {
        all.push_back(e);
      }
    }
  }
  std::vector<std::size_t> order(all.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return all[a] < all[b]; });
  std::vector<double> sorted;
  MaskSweep sweep;
  sweep.grid_index.resize(grid_hz.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    sorted.push_back(all[order[k]]);
    if (order[k] < grid_hz.size()) sweep.grid_index[order[k]] = k;
  }
  sweep.frequencies = PlaceFrequencies(band, mask, sorted);
  return sweep;
}

MaskFigures EvaluateMask(const YieldMask& mask, const std::vector<MaskFrequency>& frequencies,
                         const std::vector<double>& gain_db,
                         const std::vector<double>& return_loss_db) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double pass_most = -kInfinity;
  double pass_least = kInfinity;
  double stop_least = kInfinity;
  double edge_least = kInfinity;
  double match_least = kInfinity;
  bool unsolvable = false;
  MaskExtremes at;
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    const MaskFrequency& m = frequencies[i];
    if (!m.passband && !m.stopband) continue;
    const double loss = Loss(gain_db[i]);
    if (std::isnan(loss)) {
      unsolvable = true;
      continue;
    }
    // Each extreme is the first point where it is reached.
    const auto lower = [i](double x, double& least, std::size_t& where) {
      if (x < least) {
        least = x;
        where = i;
      }
    };
    if (m.passband) {
      if (loss > pass_most) {
        pass_most = loss;
        at.most_passband_loss = i;
      }
      lower(loss, pass_least, at.least_passband_loss);
      if (!std::isnan(return_loss_db[i])) {
        lower(return_loss_db[i], match_least, at.least_return_loss);
      }
    }
    if (m.stopband) lower(loss, stop_least, at.least_stopband_loss);
    if (m.stopband_edge) lower(loss, edge_least, at.least_edge_loss);
  }
  const auto or_nan = [](double x) { return std::isinf(x) ? kNaN : x; };
  MaskFigures f;
  f.at = at;
  const bool any_passband = pass_most != -kInfinity;
  f.worst_passband_loss_db = any_passband ? pass_most : kNaN;
  f.passband_ripple_db = any_passband ? pass_most - pass_least : kNaN;
  f.least_stopband_loss_db = or_nan(stop_least);
  f.loss_at_stopband_edge_db = or_nan(edge_least);
  // A perfect match somewhere is an infinite return loss; none at all is NaN.
  f.least_return_loss_db = any_passband ? match_least : kNaN;
  double margin = kInfinity;
  const auto take = [&](double term, MarginTerm which) {
    if (term < margin) {
      margin = term;
      f.margin_term = which;
    }
  };
  if (any_passband) take(mask.passband_loss_db - pass_most, MarginTerm::kPassbandLoss);
  if (stop_least != kInfinity) take(stop_least - mask.stopband_loss_db, MarginTerm::kStopbandLoss);
  if (mask.return_loss_db && any_passband) {
    take(match_least - *mask.return_loss_db, MarginTerm::kReturnLoss);
  }
  f.margin_db = unsolvable ? kNaN : margin;
  f.passes = !unsolvable && margin >= 0.0;
  return f;
}

double FigureValue(const MaskFigures& figures, MaskFigure which) {
  switch (which) {
    case MaskFigure::kWorstPassbandLoss:
      return figures.worst_passband_loss_db;
    case MaskFigure::kPassbandRipple:
      return figures.passband_ripple_db;
    case MaskFigure::kLossAtStopbandEdge:
      return figures.loss_at_stopband_edge_db;
    case MaskFigure::kLeastStopbandLoss:
      return figures.least_stopband_loss_db;
    case MaskFigure::kLeastReturnLoss:
      return figures.least_return_loss_db;
    case MaskFigure::kMargin:
      return figures.margin_db;
  }
  return kNaN;
}

const char* MaskFigureName(MaskFigure which) {
  switch (which) {
    case MaskFigure::kWorstPassbandLoss:
      return "worst_passband_loss_db";
    case MaskFigure::kPassbandRipple:
      return "passband_ripple_db";
    case MaskFigure::kLossAtStopbandEdge:
      return "loss_at_stopband_edge_db";
    case MaskFigure::kLeastStopbandLoss:
      return "least_stopband_loss_db";
    case MaskFigure::kLeastReturnLoss:
      return "least_return_loss_db";
    case MaskFigure::kMargin:
      return "margin_db";
  }
  return "";
}

}  // namespace zd
