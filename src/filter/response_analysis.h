// The small-signal response of a network between its source and its load, in
// double-precision complex arithmetic: transducer gain, the match at the
// input, the phase of the output and the group delay; and the scattering
// parameters of the two-port between the terminations.
#pragma once

#include <complex>
#include <span>
#include <vector>

#include "filter/network.h"
#include "filter/nodal_system.h"

namespace zd {

struct ResponsePoint {
  double frequency_hz = 0.0;
  // Power into the load over the power the source has available: 0 dB or
  // below for a passive network.
  double gain_db = 0.0;
  // Of the input against the source resistance; positive, infinite at a
  // perfect match.
  double return_loss_db = 0.0;
  double vswr = 1.0;
  // Of the load voltage against the source's current, -180 .. 180 degrees.
  double phase_deg = 0.0;
  // -d(phase)/d(omega) from the exact derivative of the node voltages.
  double group_delay_s = 0.0;
};

// Whether a point's group delay is worked out: it costs a second solve and
// the derivative of the nodal matrix, which a search for an extreme of the
// gain or the match does not need.
enum class GroupDelay { kComputed, kSkipped };

// The load voltage is taken across the load from its node other than ground
// (or from its first node when neither end is grounded) to the other one.
class ResponseAnalyzer {
 public:
  explicit ResponseAnalyzer(const Network& network);

  // f > 0. A point where the nodal matrix is singular has NaN values, and
  // so has the group delay when it is skipped; the other values are the
  // same either way.
  ResponsePoint At(double frequency_hz, GroupDelay delay = GroupDelay::kComputed);

  double SourceResistance() const { return source_resistance_; }
  double LoadResistance() const { return load_resistance_; }

 private:
  NodalSystem system_;
  int source_node_;
  bool source_reversed_;
  int hot_node_;
  int cold_node_;
  double source_resistance_;
  double load_resistance_;
  NodalSystem::Vector voltages_;
  NodalSystem::Vector slopes_;
};

std::vector<ResponsePoint> AnalyzeResponse(const Network& network,
                                           std::span<const double> frequencies_hz);

// S11 S21 S12 S22 of the network without its source and load resistors, both
// ports referred to the source resistance; port 1 is the source node, port 2
// the load's nodes.
struct ScatteringPoint {
  double frequency_hz = 0.0;
  std::complex<double> s11, s21, s12, s22;
};

std::vector<ScatteringPoint> AnalyzeScattering(const Network& network,
                                               std::span<const double> frequencies_hz);

}  // namespace zd
