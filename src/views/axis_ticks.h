// The ticks of a plot's axes: 1-2-5 steps on logarithmic and linear
// frequency axes and on the dB axis.
#pragma once

#include <vector>

namespace zd {

// The frequencies 1, 2 and 5 times each power of ten from lo to hi.
std::vector<double> LogTicks(double lo, double hi);
// The multiples from lo to hi of the 1-2-5 step that gives at most
// `max_ticks` ticks.
std::vector<double> LinearTicks(double lo, double hi, int max_ticks);
// A 1-2-5 step of at least `minimum`.
double NiceStep(double minimum);

}  // namespace zd
