// The frequencies a response is analysed at: evenly spaced on a logarithmic
// or a linear scale between two ends, both ends included.
#pragma once

#include <vector>

namespace zd {

enum class FrequencyScale { kLogarithmic, kLinear };

// points >= 1; from > 0 and to > 0 for the logarithmic scale. One point is
// `from` alone. The last point is `to` exactly, so a readout at the end of
// the range sees the frequency that was asked for.
std::vector<double> FrequencyGrid(double from, double to, int points, FrequencyScale scale);

}  // namespace zd
