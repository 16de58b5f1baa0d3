// The terminal plot: a grid of cells, one glyph each, filled layer by layer
// so that the gain stays on top of the -3 dB row, and that on top of the
// return loss (drawn as -return loss, the level of |S11| in dB).
#include "views/response_plot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "views/axis_ticks.h"
#include "views/comparison_readout.h"
#include "views/si_format.h"

namespace zd {
namespace {

constexpr int kScreenHeight = 24;
constexpr int kAxisRows = 2;  // the axis line and its labels
// A longer title (a deck's own title line) ends at a word with an ellipsis.
constexpr int kMaxTitleLines = 2;
constexpr int kLabelWidth = 4;
constexpr int kMargin = kLabelWidth + 1;  // the labels and the axis line
constexpr int kMaxDbLabels = 9;
constexpr int kMaxLinearTicks = 8;
constexpr int kLabelGap = 1;
constexpr std::size_t kLegendLine = 1;  // of the readout
constexpr int kLegendGap = 3;

// One glyph set for each character repertoire.
struct Glyphs {
  const char* upper;
  const char* lower;
  const char* full;
  const char* return_loss;
  const char* realised;  // the realised circuit's gain beside the nominal one
  const char* half_power;
  const char* axis_vertical;
  const char* axis_label;
  const char* axis_horizontal;
  const char* axis_tick;
  const char* corner;
  const char* cutoff;
  const char* ellipsis;
};

constexpr Glyphs kUnicode = {"▀", "▄", "█", "•", "×", "·", "│", "┤", "─", "┬", "└", "▲", "…"};
constexpr Glyphs kAscii = {"'", ".", ":", "o", "*", "-", "|", "+", "-", "+", "+", "^", "..."};

using Cell = std::string;
using Grid = std::vector<std::vector<Cell>>;

// The frequency axis: column x (0 .. columns) to frequency and back.
struct FrequencyAxis {
  double from;
  double to;
  bool logarithmic;
  int columns;
  double At(double x) const {
    const double t = x / columns;
    return logarithmic ? from * std::pow(to / from, t) : from + t * (to - from);
  }
  std::optional<int> ColumnOf(double f) const {
    if (!(to > from)) return std::nullopt;
    const double t =
        logarithmic ? std::log(f / from) / std::log(to / from) : (f - from) / (to - from);
    const int column = static_cast<int>(std::floor(t * columns));
    if (t < 0.0 || column > columns) return std::nullopt;
    return std::min(column, columns - 1);
  }
};

// The dB axis: its rows of cells, two half-rows each, from 0 dB at the top
// down to the floor.
struct LevelAxis {
  double floor_db;
  int rows;
  int HalfRows() const { return 2 * rows; }
  // The half-row a level in dB falls in, 0 at the top; none below the floor.
  std::optional<int> HalfRowOf(double db) const {
    if (std::isnan(db) || db < floor_db) return std::nullopt;
    const double y = std::max(0.0, db / floor_db * HalfRows());
    return std::min(static_cast<int>(y), HalfRows() - 1);
  }
};

// A curve's value between the analysed points, interpolated on the axis's
// own scale; NaN outside their range or next to a point without a value.
class Curve {
 public:
  Curve(const std::vector<ResponsePoint>& points, double ResponsePoint::*member, double sign,
        bool logarithmic)
      : logarithmic_(logarithmic) {
    for (const ResponsePoint& p : points) {
      f_.push_back(p.frequency_hz);
      v_.push_back(sign * (p.*member));
    }
  }
  double At(double f) const {
    if (f_.empty()) return NAN;
    if (f_.size() == 1) return v_[0];
    const auto it = std::lower_bound(f_.begin(), f_.end(), f);
    if (it == f_.begin()) return *it == f ? v_[0] : NAN;
    if (it == f_.end()) return NAN;
    const std::size_t i = static_cast<std::size_t>(it - f_.begin());
    const double a = f_[i - 1], b = f_[i];
    const double t = logarithmic_ ? std::log(f / a) / std::log(b / a) : (f - a) / (b - a);
    return v_[i - 1] + t * (v_[i] - v_[i - 1]);
  }
  // Every value the curve takes within [f0, f1]: its ends and the points
  // inside.
  std::vector<double> Within(double f0, double f1) const {
    std::vector<double> values = {At(f0), At(f1)};
    for (std::size_t i = 0; i < f_.size(); ++i) {
      if (f_[i] >= f0 && f_[i] <= f1) values.push_back(v_[i]);
    }
    return values;
  }

 private:
  bool logarithmic_;
  std::vector<double> f_;
  std::vector<double> v_;
};

// The half-rows a column of the curve covers, top and bottom; none when it
// has no value there or lies wholly below the floor.
std::optional<std::pair<int, int>> ColumnSpan(const Curve& curve, const FrequencyAxis& axis,
                                              int column, const LevelAxis& levels) {
  double top = -INFINITY, bottom = INFINITY;
  for (double v : curve.Within(axis.At(column), axis.At(column + 1))) {
    if (std::isnan(v)) continue;
    top = std::max(top, v);
    bottom = std::min(bottom, v);
  }
  if (!(top >= bottom) || top < levels.floor_db) return std::nullopt;
  const std::optional<int> first = levels.HalfRowOf(top);
  const int last = levels.HalfRowOf(bottom).value_or(levels.HalfRows() - 1);
  return std::pair{first.value_or(0), last};
}

void DrawGain(Grid& grid, const Curve& gain, const FrequencyAxis& axis, const LevelAxis& levels,
              const Glyphs& g) {
  for (int column = 0; column < axis.columns; ++column) {
    const auto span = ColumnSpan(gain, axis, column, levels);
    if (!span) continue;
    for (int row = span->first / 2; row <= span->second / 2; ++row) {
      const bool upper = span->first <= 2 * row && 2 * row <= span->second;
      const bool lower = span->first <= 2 * row + 1 && 2 * row + 1 <= span->second;
      grid[row][kMargin + column] = upper && lower ? g.full : upper ? g.upper : g.lower;
    }
  }
}

// A curve drawn with one glyph in every cell it passes through.
void DrawMarks(Grid& grid, const Curve& curve, const FrequencyAxis& axis, const LevelAxis& levels,
               const char* glyph) {
  for (int column = 0; column < axis.columns; ++column) {
    const auto span = ColumnSpan(curve, axis, column, levels);
    if (!span) continue;
    for (int row = span->first / 2; row <= span->second / 2; ++row) {
      grid[row][kMargin + column] = glyph;
    }
  }
}

void DrawHalfPowerRow(Grid& grid, const FrequencyAxis& axis, const LevelAxis& levels,
                      const Glyphs& g) {
  const std::optional<int> half_row = levels.HalfRowOf(HalfPowerGainDb());
  if (!half_row) return;
  for (int column = 0; column < axis.columns; column += 2) {
    grid[*half_row / 2][kMargin + column] = g.half_power;
  }
}

void DrawDbAxis(Grid& grid, const LevelAxis& levels, const Glyphs& g) {
  const double floor_db = levels.floor_db;
  for (int row = 0; row < levels.rows; ++row) grid[row][kLabelWidth] = g.axis_vertical;
  const double step = NiceStep(-floor_db / (kMaxDbLabels - 1));
  for (double level = 0.0; level >= floor_db - 1e-9 * step; level -= step) {
    const int row =
        std::min(static_cast<int>(level / floor_db * levels.HalfRows()) / 2, levels.rows - 1);
    const std::string text = fmt::format("{:>{}g}", level, kLabelWidth);
    for (int i = 0; i < kLabelWidth && i < static_cast<int>(text.size()); ++i) {
      grid[row][i] = std::string(1, text[text.size() - kLabelWidth + i]);
    }
    grid[row][kLabelWidth] = g.axis_label;
  }
}

// The axis line with a tick at each labelled frequency and the mark at fc,
// and the labels centred under their ticks; a label that would run into
// one already placed is left out, decades before fives before twos.
void DrawFrequencyAxis(std::vector<Cell>& line, std::vector<Cell>& labels,
                       const FrequencyAxis& axis, const std::vector<double>& marks,
                       const Glyphs& g) {
  const int width = static_cast<int>(line.size());
  line[kLabelWidth] = g.corner;
  for (int column = 0; column < axis.columns; ++column) line[kMargin + column] = g.axis_horizontal;
  std::vector<double> ticks = axis.logarithmic ? LogTicks(axis.from, axis.to)
                                               : LinearTicks(axis.from, axis.to, kMaxLinearTicks);
  const auto rank = [&](double t) {
    if (!axis.logarithmic) return 0;
    const double mantissa = t / std::pow(10.0, std::floor(std::log10(t) + 1e-9));
    return mantissa < 1.5 ? 0 : mantissa > 3.5 ? 1 : 2;
  };
  std::stable_sort(ticks.begin(), ticks.end(),
                   [&](double a, double b) { return rank(a) < rank(b); });
  std::vector<bool> taken(static_cast<std::size_t>(width), false);
  for (double t : ticks) {
    const std::optional<int> column = axis.ColumnOf(t);
    if (!column) continue;
    const std::string text = SiLabel(t);
    const int length = static_cast<int>(text.size());
    const int at = kMargin + *column;
    const int start = std::clamp(at - (length - 1) / 2, 0, width - length);
    bool free = true;
    for (int i = std::max(0, start - kLabelGap); i < std::min(width, start + length + kLabelGap);
         ++i) {
      free = free && !taken[i];
    }
    if (!free) continue;
    line[at] = g.axis_tick;
    for (int i = 0; i < length; ++i) {
      labels[start + i] = std::string(1, text[i]);
      taken[start + i] = true;
    }
  }
  for (double mark : marks) {
    if (const std::optional<int> column = axis.ColumnOf(mark)) line[kMargin + *column] = g.cutoff;
  }
}

std::string Joined(const std::vector<Cell>& cells) {
  std::string text;
  for (const Cell& c : cells) text += c;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text + "\n";
}

bool StartsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

int CodePoints(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), StartsCodePoint));
}

// Cut to a width in columns, counting code points rather than bytes.
std::string Fitted(const std::string& text, int width) {
  std::string out;
  int count = 0;
  for (char c : text) {
    if (StartsCodePoint(c) && ++count > width) break;
    out += c;
  }
  return out;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The title in lines of at most the screen's width, broken after a comma
// where that leaves the line at least half full, else at a space: a design's
// title is a list of its settings, and none of them is split. Only a word
// wider than the screen is cut. A title longer than kMaxTitleLines (a
// deck's own title line can be anything) ends at a word with an ellipsis.
std::vector<std::string> TitleLines(std::string text, const char* ellipsis, int screen_width) {
  std::vector<std::string> lines;
  text = Trimmed(text);
  while (CodePoints(text) > screen_width) {
    const bool last = lines.size() + 1 == kMaxTitleLines;
    const int width = last ? screen_width - CodePoints(ellipsis) : screen_width;
    // The line's room and the character after it, which may be the space
    // to break at.
    const std::string head = Fitted(text, width + 1);
    const std::size_t comma = head.rfind(", ");
    const std::size_t space = head.rfind(' ');
    std::size_t end, next;
    if (comma != std::string::npos && CodePoints(head.substr(0, comma + 1)) >= screen_width / 2) {
      end = comma + 1;
      next = comma + 2;
    } else if (space != std::string::npos && space > 0) {
      end = next = space;
    } else {
      end = next = Fitted(text, width).size();
    }
    std::string line = Trimmed(text.substr(0, end));
    text = Trimmed(text.substr(next));
    if (last) {
      if (!line.empty() && line.back() == ',') line.pop_back();
      lines.push_back(line + ellipsis);
      return lines;
    }
    lines.push_back(line);
  }
  lines.push_back(text);
  return lines;
}

}  // namespace

std::string RenderPlot(const ResponseReport& report, const PlotOptions& options) {
  const Glyphs& g = options.ascii ? kAscii : kUnicode;
  const int screen_width = std::clamp(options.width, kMinimumPlotWidth, kMaximumPlotWidth);
  FrequencyAxis axis{0.0, 0.0, report.scale == FrequencyScale::kLogarithmic,
                     screen_width - kMargin};
  if (!report.points.empty()) {
    axis.from = report.points.front().frequency_hz;
    axis.to = report.points.back().frequency_hz;
  }
  const bool logarithmic = axis.logarithmic;

  std::string legend = report.nominal
                           ? std::string(g.full) + " nominal  " + g.realised + " realised"
                           : std::string(g.full) + " gain";
  if (options.return_loss) legend += std::string("  ") + g.return_loss + " RL";
  legend += std::string("  ") + g.half_power + g.half_power + " -3 dB  " + g.cutoff + " " +
            MarkName(report);
  const auto set_beside = [&](std::string& line) {
    const int gap = screen_width - CodePoints(line) - CodePoints(legend);
    if (gap < kLegendGap) return false;
    line += std::string(gap, ' ') + legend;
    return true;
  };
  // The legend goes to the right of the short second readout line, or
  // after the title, or on a line of its own under the title; the plot
  // takes the rows left.
  std::vector<std::string> readout = ReportReadoutLines(report);
  std::vector<std::string> header = TitleLines(report.title, g.ellipsis, screen_width);
  if (!(readout.size() > kLegendLine && set_beside(readout[kLegendLine])) &&
      !set_beside(header.back())) {
    header.push_back(std::string(screen_width - CodePoints(legend), ' ') + legend);
  }
  const LevelAxis levels{options.floor_db, kScreenHeight - kAxisRows -
                                               static_cast<int>(header.size() + readout.size())};

  const std::size_t cells = static_cast<std::size_t>(screen_width);
  Grid grid(static_cast<std::size_t>(levels.rows), std::vector<Cell>(cells, " "));
  DrawDbAxis(grid, levels, g);
  if (options.return_loss) {
    DrawMarks(grid, Curve(report.points, &ResponsePoint::return_loss_db, -1.0, logarithmic), axis,
              levels, g.return_loss);
  }
  DrawHalfPowerRow(grid, axis, levels, g);
  // Beside a nominal circuit the realised gain is marked over the nominal
  // curve, so that it shows wherever the two differ by a cell and where they
  // agree.
  if (report.nominal) {
    DrawGain(grid, Curve(report.nominal->points, &ResponsePoint::gain_db, 1.0, logarithmic), axis,
             levels, g);
    DrawMarks(grid, Curve(report.points, &ResponsePoint::gain_db, 1.0, logarithmic), axis, levels,
              g.realised);
  } else {
    DrawGain(grid, Curve(report.points, &ResponsePoint::gain_db, 1.0, logarithmic), axis, levels,
             g);
  }
  std::vector<Cell> axis_line(cells, " "), labels(cells, " ");
  DrawFrequencyAxis(axis_line, labels, axis, MarkedFrequencies(report), g);

  std::string text;
  for (const std::string& line : header) text += Fitted(line, screen_width) + "\n";
  for (const auto& row : grid) text += Joined(row);
  text += Joined(axis_line);
  text += Joined(labels);
  for (const std::string& line : readout) text += Fitted(line, screen_width) + "\n";
  return text;
}

ColumnOf PlotColumns(double from_hz, double to_hz, FrequencyScale scale, int width) {
  const int columns = std::clamp(width, kMinimumPlotWidth, kMaximumPlotWidth) - kMargin;
  const FrequencyAxis axis{from_hz, to_hz, scale == FrequencyScale::kLogarithmic, columns};
  // The column edges as the drawing computes them; a point on an edge
  // starts the column after it, and is kept as its first point.
  std::vector<double> edges;
  for (int column = 0; column <= columns; ++column) edges.push_back(axis.At(column));
  if (!std::is_sorted(edges.begin(), edges.end())) {
    // Edges out of order cannot be searched: every point is kept.
    return [next = std::int64_t{0}](double) mutable { return next++; };
  }
  return [edges = std::move(edges)](double f) {
    return static_cast<std::int64_t>(std::upper_bound(edges.begin(), edges.end(), f) -
                                     edges.begin());
  };
}

}  // namespace zd
