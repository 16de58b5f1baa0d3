// What every view of a response shows: the analysed points, the readout,
// and the words that name the design.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "filter/band_readout.h"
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
  // A high-pass, band-pass or band-stop design's own figures in place of
  // the low-pass readout (of the realised circuit beside the nominal one's),
  // and lines that follow them (the spread of the values).
  std::optional<BandReadout> band;
  std::optional<BandReadout> nominal_band;
  std::vector<std::string> notes;
  // The largest over the smallest value of the inductors and of the
  // capacitors of the design's nominal ladder.
  std::optional<double> inductor_spread;
  std::optional<double> capacitor_spread;
};

// The frequencies the plots mark: fc, or each edge of a two-edge band.
inline std::vector<double> MarkedFrequencies(const ResponseReport& report) {
  if (report.band && IsTwoEdgeBand(report.band->band.kind)) {
    return {report.band->band.lower_hz, report.band->band.upper_hz};
  }
  return {report.readout.cutoff_hz};
}

// What the marks are called in a legend.
inline std::string MarkName(const ResponseReport& report) {
  return report.band && IsTwoEdgeBand(report.band->band.kind) ? "f1 f2" : "fc";
}

}  // namespace zd
