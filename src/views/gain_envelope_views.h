// The spread of the gain over many built copies of a filter, drawn as a band
// around the nominal curve: as CSV rows, as an SVG plot and as a plot in
// characters. Plain inputs only; the numbers come from the analysis.
#pragma once

#include <string>
#include <vector>

namespace zd {

// One frequency of the envelope, gains in dB.
struct GainEnvelopeRow {
  double frequency_hz = 0.0;
  double nominal_db = 0.0;
  double minimum_db = 0.0;
  double p5_db = 0.0;
  double median_db = 0.0;
  double p95_db = 0.0;
  double maximum_db = 0.0;
};

struct GainEnvelope {
  std::string title;
  std::vector<GainEnvelopeRow> rows;  // ascending frequency, logarithmic sweep
  // The mask drawn over it: loss at most passband_loss_db up to passband_edge_hz,
  // at least stopband_loss_db from stopband_hz.
  double passband_loss_db = 0.0;
  double passband_edge_hz = 0.0;
  double stopband_hz = 0.0;
  double stopband_loss_db = 0.0;
};

// A header line of the column names, then one line per row, numbers in
// shortest round-trip form.
std::string RenderGainEnvelopeCsv(const GainEnvelope& envelope);

// A standalone SVG document: the min-max band light, the 5-95 % band darker,
// the median dashed and the nominal curve solid, over a log frequency axis
// down to floor_db.
std::string RenderGainEnvelopeSvg(const GainEnvelope& envelope, double floor_db);

// Lines of `width` columns or fewer in ASCII: '.' between the least and the
// most gain, ':' between 5 % and 95 %, '*' on the nominal curve, the dB
// axis on the left and the ends of the sweep under the plot.
std::string RenderGainEnvelopePlot(const GainEnvelope& envelope, double floor_db, int width);

}  // namespace zd
