// Transducer gain, match, phase and delay from the node voltages of a unit
// current into the source node: with the source resistor in parallel that is
// a source of open-circuit voltage Rs behind Rs, which has Rs/4 of power
// available.
#include "filter/response_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/parallel_chunks.h"

namespace zd {
namespace {

using Complex = std::complex<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Below this many points of a design's ladder a thread costs more to start
// than it saves; a larger network gives a thread as much work in fewer
// points, in proportion to its nodes.
constexpr std::size_t kPointsPerThread = 1000;
constexpr std::size_t kLadderNodes = 16;

std::size_t PointsPerThread(const Network& network) {
  const auto nodes = static_cast<std::size_t>(network.NodeCount());
  return nodes <= kLadderNodes ? kPointsPerThread
                               : std::max<std::size_t>(1, kPointsPerThread * kLadderNodes / nodes);
}

double AngularFrequency(double frequency_hz) { return 2.0 * std::numbers::pi * frequency_hz; }

struct LoadPort {
  int hot;
  int cold;
};

LoadPort LoadNodes(const NetworkElement& load) {
  if (load.node_a == 0) return {load.node_b, 0};
  return {load.node_a, load.node_b};
}

ResponsePoint Unsolvable(double frequency_hz) {
  return {frequency_hz, kNaN, kNaN, kNaN, kNaN, kNaN};
}

}  // namespace

ResponseAnalyzer::ResponseAnalyzer(const Network& network)
    : system_(network),
      source_node_(network.source_node),
      source_reversed_(network.source_reversed),
      hot_node_(LoadNodes(network.elements[network.load]).hot),
      cold_node_(LoadNodes(network.elements[network.load]).cold),
      source_resistance_(network.elements[network.source_resistor].value),
      load_resistance_(network.elements[network.load].value),
      voltages_(static_cast<std::size_t>(system_.NodeCount())),
      slopes_(static_cast<std::size_t>(system_.NodeCount())) {}

ResponsePoint ResponseAnalyzer::At(double frequency_hz, GroupDelay delay) {
  if (!system_.Factor(AngularFrequency(frequency_hz))) return Unsolvable(frequency_hz);
  std::fill(voltages_.begin(), voltages_.end(), Complex{});
  voltages_[source_node_] = 1.0;
  system_.Solve(voltages_);
  const Complex out = voltages_[hot_node_] - voltages_[cold_node_];

  ResponsePoint p;
  p.frequency_hz = frequency_hz;
  p.gain_db = 10.0 * std::log10(4.0 * std::norm(out) / (load_resistance_ * source_resistance_));
  // A passive network delivers at most the available power; rounding can
  // put a lossless passband a few 1e-15 dB above it. (NaN stays NaN.)
  if (p.gain_db > 0.0) p.gain_db = 0.0;
  const double reflection =
      std::sqrt(std::norm(2.0 * voltages_[source_node_] / source_resistance_ - 1.0));
  // + 0.0: a total reflection is a return loss of 0 dB, not -0 dB.
  p.return_loss_db = -20.0 * std::log10(reflection) + 0.0;
  p.vswr = reflection < 1.0 ? (1.0 + reflection) / (1.0 - reflection) : kInfinity;
  p.phase_deg = std::arg(source_reversed_ ? -out : out) * kDegreesPerRadian;
  if (delay == GroupDelay::kSkipped) {
    p.group_delay_s = kNaN;
    return p;
  }
  system_.NegatedDerivative(voltages_, slopes_);
  system_.Solve(slopes_);
  const Complex out_slope = slopes_[hot_node_] - slopes_[cold_node_];
  // -Im(out' / out), without a complex division.
  p.group_delay_s = -(out_slope * std::conj(out)).imag() / std::norm(out);
  return p;
}

std::vector<ResponsePoint> AnalyzeResponse(const Network& network,
                                           std::span<const double> frequencies_hz) {
  // Each point is solved on its own, so chunks of the grid go to threads,
  // each with its own copy of the analyser, made on the thread: copies
  // made side by side here would share cache lines that every point
  // writes.
  const ResponseAnalyzer prepared(network);
  std::vector<ResponsePoint> points(frequencies_hz.size());
  ForEachChunk(frequencies_hz.size(), PointsPerThread(network), [&](const ChunkRange& chunk) {
    ResponseAnalyzer analyzer = prepared;
    for (std::size_t i = chunk.begin; i < chunk.end; ++i)
      points[i] = analyzer.At(frequencies_hz[i]);
  });
  return points;
}

std::vector<ScatteringPoint> AnalyzeScattering(const Network& network,
                                               std::span<const double> frequencies_hz) {
  // Both ports terminated in the source resistance: a unit current into a
  // port then sees an incident wave that makes S = 2 V / Rs at the other
  // port and 2 V / Rs - 1 at its own.
  Network terminated = network;
  const double rs = network.elements[network.source_resistor].value;
  terminated.elements[network.load].value = rs;
  const LoadPort port2 = LoadNodes(network.elements[network.load]);
  const int port1 = network.source_node;

  NodalSystem system(terminated);
  NodalSystem::Vector v(static_cast<std::size_t>(system.NodeCount()));
  std::vector<ScatteringPoint> points;
  points.reserve(frequencies_hz.size());
  for (double f : frequencies_hz) {
    ScatteringPoint p;
    p.frequency_hz = f;
    if (!system.Factor(AngularFrequency(f))) {
      p.s11 = p.s21 = p.s12 = p.s22 = Complex{kNaN, kNaN};
      points.push_back(p);
      continue;
    }
    std::fill(v.begin(), v.end(), Complex{});
    v[port1] = 1.0;
    system.Solve(v);
    p.s11 = 2.0 * v[port1] / rs - 1.0;
    p.s21 = 2.0 * (v[port2.hot] - v[port2.cold]) / rs;

    std::fill(v.begin(), v.end(), Complex{});
    v[port2.hot] += 1.0;
    v[port2.cold] -= 1.0;
    system.Solve(v);
    p.s12 = 2.0 * v[port1] / rs;
    p.s22 = 2.0 * (v[port2.hot] - v[port2.cold]) / rs - 1.0;
    points.push_back(p);
  }
  return points;
}

}  // namespace zd
