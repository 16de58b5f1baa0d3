// The response drawn in the terminal within 24 rows of a width: the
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
// The width of a plot: the classic screen's unless a terminal or the user
// asks for another. Below the least the readout and the legend no longer fit
// beside each other; above the most a row is no longer read as one line.
constexpr int kDefaultPlotWidth = 80;
constexpr int kMinimumPlotWidth = 60;
constexpr int kMaximumPlotWidth = 400;

struct PlotOptions {
  double floor_db = kDefaultPlotFloorDb;  // the bottom of the dB axis, -999 to -1
  bool return_loss = false;
  bool ascii = false;             // ASCII characters only
  int width = kDefaultPlotWidth;  // in columns, kept within the least and the most
};

// Lines ending in '\n', none wider than options.width, 24 lines in all: the
// title (on two lines when it is longer than one) with the legend, the plot,
// its frequency axis and the readout. The plot has 17 rows when the title
// and the legend leave it one line, fewer when they take more.
std::string RenderPlot(const ResponseReport& report, const PlotOptions& options);

// The plot's columns (the cells it draws, and the frequencies outside
// them) of points from `from_hz` to `to_hz`, the first and last analysed,
// for a plot of `width` (as PlotOptions::width).
ColumnOf PlotColumns(double from_hz, double to_hz, FrequencyScale scale, int width);

}  // namespace zd
