// The response drawn in the terminal within 80 columns and 24 rows: the
// gain in half blocks (two dots of height a row), the return loss as a
// second curve when asked for, a dotted -3 dB row, 1-2-5 frequency ticks
// with SI labels, a mark at fc, and the readout underneath.
#pragma once

#include <string>

#include "views/drawn_points.h"
#include "views/response_report.h"

namespace zd {

constexpr double kDefaultPlotFloorDb = -80.0;
// The floors whose dB labels fit the plot's four-column margin.
constexpr double kLowestPlotFloorDb = -999.0;
constexpr double kHighestPlotFloorDb = -1.0;

struct PlotOptions {
  double floor_db = kDefaultPlotFloorDb;  // the bottom of the dB axis, -999 to -1
  bool return_loss = false;
  bool ascii = false;  // ASCII characters only
};

// Lines ending in '\n', none wider than 80 columns, 24 lines in all: the
// title (on two lines when it is longer than one) with the legend, the plot,
// its frequency axis and the readout. The plot has 17 rows when the title
// and the legend leave it one line, fewer when they take more.
std::string RenderPlot(const ResponseReport& report, const PlotOptions& options);

// The plot's columns (the cells it draws, and the frequencies outside
// them) of points from `from_hz` to `to_hz`, the first and last analysed.
ColumnOf PlotColumns(double from_hz, double to_hz, FrequencyScale scale);

}  // namespace zd
