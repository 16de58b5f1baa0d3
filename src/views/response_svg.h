// A standalone SVG plot of the response that a browser shows as it stands:
// the gain and the return loss (as -return loss) in two colours over a
// labelled 1-2-5 grid, the -3 dB level and fc marked, a legend, and the
// design in the title.
#pragma once

#include <string>

#include "views/drawn_points.h"
#include "views/response_report.h"

namespace zd {

constexpr int kSvgWidth = 800;
constexpr int kSvgHeight = 500;

std::string RenderSvg(const ResponseReport& report, double floor_db);

// The SVG's columns at the resolution its coordinates are written with
// (a hundredth of a pixel) for points from `from_hz` to `to_hz`.
ColumnOf SvgColumns(double from_hz, double to_hz, FrequencyScale scale);

}  // namespace zd
