// The points a drawing keeps of a long response: the terminal plot and the
// SVG drawn from them are the same as drawn from every point, for curves
// with fine detail, gaps where the network cannot be solved, infinite
// values and points on the edges of the columns; and they are few.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "filter/frequency_grid.h"
#include "views/drawn_points.h"
#include "views/response_plot.h"
#include "views/response_svg.h"

namespace zd {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A response with detail finer than any column: a ripple of many periods
// across the range, a gap of unsolvable points, a perfect match (infinite
// return loss) now and then and a point of no output at all.
ResponseReport Wavy(int count, bool with_nominal, FrequencyScale scale) {
  ResponseReport report;
  report.title = "wavy";
  report.scale = scale;
  report.readout.cutoff_hz = 1e5;
  if (with_nominal) report.nominal.emplace();
  const std::vector<double> grid = FrequencyGrid(1e3, 1e7, count, scale);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    ResponsePoint p;
    p.frequency_hz = grid[i];
    const double t = static_cast<double>(i) / grid.size();
    p.gain_db = -40.0 * t * t - 3.0 * (1.0 + std::sin(997.0 * t)) - 0.7 * std::cos(4111.0 * t);
    p.return_loss_db = 20.0 + 10.0 * std::sin(1733.0 * t);
    if (i % 997 == 5) p.return_loss_db = kInf;
    if (i > grid.size() / 3 && i < grid.size() / 3 + 40) p.gain_db = kNaN;
    if (i == grid.size() / 2) p.gain_db = -kInf;
    report.points.push_back(p);
    if (with_nominal) {
      ResponsePoint n = p;
      n.gain_db = p.gain_db * 0.9 + 0.5 * std::sin(2311.0 * t);
      report.nominal->points.push_back(n);
    }
  }
  return report;
}

// The report of the points kept, fed in blocks of uneven sizes.
ResponseReport Kept(const ResponseReport& full, ColumnOf column_of) {
  DrawnPoints drawn = StartDrawnPoints(std::move(column_of), full.nominal.has_value());
  const PointBlock whole = WholeReport(full);
  for (std::size_t first = 0, size = 1; first < whole.points.size(); first += size, size += 777) {
    size = std::min(size, whole.points.size() - first);
    PointBlock block;
    block.first = first;
    block.points = whole.points.subspan(first, size);
    if (full.nominal) block.nominal = whole.nominal.subspan(first, size);
    AddDrawnPoints(drawn, block);
  }
  FinishDrawnPoints(drawn);
  ResponseReport kept = full;
  kept.points = drawn.points;
  if (kept.nominal) kept.nominal->points = drawn.nominal;
  return kept;
}

ColumnOf PlotColumnsOf(const ResponseReport& r) {
  return PlotColumns(r.points.front().frequency_hz, r.points.back().frequency_hz, r.scale,
                     kDefaultPlotWidth);
}
ColumnOf SvgColumnsOf(const ResponseReport& r) {
  return SvgColumns(r.points.front().frequency_hz, r.points.back().frequency_hz, r.scale);
}

// What a polyline shows: at each x in turn the stroke from where it comes
// in, down and up to its extremes, to where it leaves.
struct Stroke {
  std::string x;
  double in, low, high, out;
  bool operator==(const Stroke&) const = default;
};

std::vector<std::vector<Stroke>> Polylines(const std::string& svg) {
  std::vector<std::vector<Stroke>> lines;
  const std::string key = "points=\"";
  for (std::size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
    const std::size_t end = svg.find('"', at + key.size());
    std::vector<Stroke> strokes;
    std::size_t i = at + key.size();
    while (i < end) {
      const std::size_t comma = svg.find(',', i), space = svg.find(' ', i);
      const std::string x = svg.substr(i, comma - i);
      const double y = std::stod(svg.substr(comma + 1, space - comma - 1));
      if (!strokes.empty() && strokes.back().x == x) {
        Stroke& s = strokes.back();
        s.low = std::min(s.low, y);
        s.high = std::max(s.high, y);
        s.out = y;
      } else {
        strokes.push_back({x, y, y, y, y});
      }
      i = space + 1;
    }
    lines.push_back(strokes);
  }
  return lines;
}

TEST(DrawnPoints, ThePlotIsTheSameFromTheKeptPoints) {
  const struct {
    int count;
    bool nominal;
    FrequencyScale scale;
    bool return_loss;
  } cases[] = {
      {200000, false, FrequencyScale::kLogarithmic, true},
      {200000, true, FrequencyScale::kLogarithmic, false},
      {50001, true, FrequencyScale::kLinear, true},
      {76, false, FrequencyScale::kLogarithmic, true},
      {2, false, FrequencyScale::kLinear, false},
      {1, false, FrequencyScale::kLogarithmic, false},
  };
  for (const auto& c : cases) {
    const ResponseReport full = Wavy(c.count, c.nominal, c.scale);
    const ResponseReport kept = Kept(full, PlotColumnsOf(full));
    for (bool ascii : {false, true}) {
      const PlotOptions options{-60.0, c.return_loss, ascii};
      EXPECT_EQ(RenderPlot(kept, options), RenderPlot(full, options)) << c.count;
    }
    // The plot has 75 columns: a few points each at most.
    EXPECT_LE(kept.points.size(), std::size_t{40 * 75}) << c.count;
  }
}

TEST(DrawnPoints, TheSvgShowsTheSameStrokesFromTheKeptPoints) {
  for (const bool nominal : {false, true}) {
    const ResponseReport full = Wavy(400000, nominal, FrequencyScale::kLogarithmic);
    const ResponseReport kept = Kept(full, SvgColumnsOf(full));
    const std::string all = RenderSvg(full, -60.0), few = RenderSvg(kept, -60.0);
    EXPECT_EQ(Polylines(few), Polylines(all));
    // Outside the polylines nothing changes.
    EXPECT_EQ(few.substr(0, few.find("<polyline")), all.substr(0, all.find("<polyline")));
    EXPECT_EQ(few.substr(few.rfind("/>\n</g>")), all.substr(all.rfind("/>\n</g>")));
    // 700 pixels at a hundredth of a pixel: 70,000 x positions, each with
    // its ends and the extremes of three curves, most of them the same.
    constexpr std::size_t kXPositions = 70001;
    EXPECT_LT(kept.points.size(), kXPositions * 5 / 2);
    EXPECT_LT(few.size(), all.size() * 5 / 8);
  }
}

TEST(DrawnPoints, FewerPointsThanColumnsAreAllKept) {
  const ResponseReport full = Wavy(5000, true, FrequencyScale::kLogarithmic);
  const ResponseReport kept = Kept(full, SvgColumnsOf(full));
  ASSERT_EQ(kept.points.size(), full.points.size());
  EXPECT_EQ(RenderSvg(kept, -80.0), RenderSvg(full, -80.0));
}

}  // namespace
}  // namespace zd
