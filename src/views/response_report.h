// What every view of a response shows: the analysed points, the readout,
// and the words that name the design.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "filter/frequency_grid.h"
#include "filter/response_analysis.h"
#include "filter/response_readout.h"

namespace zd {

// The nominal circuit beside the realised one of a design built from
// standard values or parts of finite Q.
struct NominalComparison {
  std::vector<ResponsePoint> points;  // at the realised circuit's frequencies
  ResponseReadout readout;
  // The attenuation (-gain) of both circuits at the design's --fs.
  std::optional<double> stopband_hz;
  double stopband_attenuation_db = 0.0;
  double nominal_stopband_attenuation_db = 0.0;
};

struct ResponseReport {
  std::string title;  // the design or the deck's title line
  // Of the realised circuit when there is a comparison.
  std::vector<ResponsePoint> points;
  ResponseReadout readout;
  FrequencyScale scale = FrequencyScale::kLogarithmic;
  std::optional<NominalComparison> nominal;
};

}  // namespace zd
