// What every view of a response shows: the analysed points, the readout,
// and the words that name the design.
#pragma once

#include <string>
#include <vector>

#include "filter/frequency_grid.h"
#include "filter/response_analysis.h"
#include "filter/response_readout.h"

namespace zd {

struct ResponseReport {
  std::string title;  // the design or the deck's title line
  std::vector<ResponsePoint> points;
  ResponseReadout readout;
  FrequencyScale scale = FrequencyScale::kLogarithmic;
};

}  // namespace zd
