// The envelope's CSV, SVG and character plot, all on one logarithmic
// frequency axis from the first row to the last.
#include "views/gain_envelope_views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "views/axis_ticks.h"
#include "views/si_format.h"
#include "views/xml_text.h"

namespace zd {
namespace {

constexpr double kSvgWidthPixels = 800.0;
constexpr double kSvgHeightPixels = 500.0;
constexpr double kLeft = 70.0;
constexpr double kRight = 30.0;
constexpr double kTop = 50.0;
constexpr double kBottom = 60.0;
constexpr double kPlotWidth = kSvgWidthPixels - kLeft - kRight;
constexpr double kPlotHeight = kSvgHeightPixels - kTop - kBottom;
constexpr double kDbStep = 10.0;
constexpr int kLabelDigits = 3;

constexpr const char* kOuterBandColour = "#c9d8f0";
constexpr const char* kInnerBandColour = "#7a9fd8";
constexpr const char* kMedianColour = "#1f3f7f";
constexpr const char* kNominalColour = "#d0402a";
constexpr const char* kMaskColour = "#707070";
constexpr const char* kGridColour = "#d8d8d8";

// The character plot: the rows of the dB axis and the margin of its labels.
constexpr int kPlotRows = 16;
constexpr int kAxisColumns = 6;
constexpr char kOuterMark = '.';
constexpr char kInnerMark = ':';
constexpr char kNominalMark = '*';

// 0 dB at the top, floor_db at the bottom; a gain below the floor is drawn
// on it.
double Clamp(double db, double floor_db) { return std::clamp(db, floor_db, 0.0); }

struct Axis {
  double log_from = 0.0;
  double log_span = 1.0;
  double Fraction(double hz) const { return (std::log10(hz) - log_from) / log_span; }
};

Axis FrequencyAxis(const GainEnvelope& envelope) {
  Axis axis;
  if (envelope.rows.empty()) return axis;
  axis.log_from = std::log10(envelope.rows.front().frequency_hz);
  const double span = std::log10(envelope.rows.back().frequency_hz) - axis.log_from;
  axis.log_span = span > 0.0 ? span : 1.0;
  return axis;
}

double X(const Axis& axis, double hz) { return kLeft + axis.Fraction(hz) * kPlotWidth; }
double Y(double db, double floor_db) {
  return kTop + (Clamp(db, floor_db) / floor_db) * kPlotHeight;
}

// The polygon between two curves of the rows: along one, back along the other.
template <typename Lower, typename Upper>
std::string Band(const GainEnvelope& e, const Axis& axis, double floor_db, Lower lower, Upper upper,
                 const char* colour) {
  std::string points;
  for (const GainEnvelopeRow& r : e.rows) {
    points += fmt::format("{:.2f},{:.2f} ", X(axis, r.frequency_hz), Y(upper(r), floor_db));
  }
  for (auto r = e.rows.rbegin(); r != e.rows.rend(); ++r) {
    points += fmt::format("{:.2f},{:.2f} ", X(axis, r->frequency_hz), Y(lower(*r), floor_db));
  }
  if (!points.empty()) points.pop_back();
  return fmt::format("<polygon fill=\"{}\" stroke=\"none\" points=\"{}\"/>\n", colour, points);
}

template <typename Curve>
std::string Line(const GainEnvelope& e, const Axis& axis, double floor_db, Curve curve,
                 const char* colour, const char* extra) {
  std::string points;
  for (const GainEnvelopeRow& r : e.rows) {
    points += fmt::format("{:.2f},{:.2f} ", X(axis, r.frequency_hz), Y(curve(r), floor_db));
  }
  if (!points.empty()) points.pop_back();
  return fmt::format(
      "<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"1.5\" {} points=\"{}\"/>\n", colour,
      extra, points);
}

}  // namespace

std::string RenderGainEnvelopeCsv(const GainEnvelope& envelope) {
  std::string text =
      "frequency_hz,gain_nominal_db,gain_min_db,gain_p05_db,gain_median_db,gain_p95_db,"
      "gain_max_db\n";
  for (const GainEnvelopeRow& r : envelope.rows) {
    text += fmt::format("{},{},{},{},{},{},{}\n", r.frequency_hz, r.nominal_db, r.minimum_db,
                        r.p5_db, r.median_db, r.p95_db, r.maximum_db);
  }
  return text;
}

std::string RenderGainEnvelopeSvg(const GainEnvelope& e, double floor_db) {
  const Axis axis = FrequencyAxis(e);
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} "
      "{1}\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
      kSvgWidthPixels, kSvgHeightPixels);
  svg +=
      fmt::format("<text x=\"{}\" y=\"{}\" font-family=\"sans-serif\" font-size=\"14\">{}</text>\n",
                  kLeft, kTop / 2, XmlEscaped(e.title));
  for (double db = 0.0; db >= floor_db; db -= kDbStep) {
    const double y = Y(db, floor_db);
    svg += fmt::format(
        "<line x1=\"{}\" y1=\"{:.2f}\" x2=\"{}\" y2=\"{:.2f}\" stroke=\"{}\"/>\n<text x=\"{}\" "
        "y=\"{:.2f}\" font-family=\"sans-serif\" font-size=\"11\" text-anchor=\"end\">{:g} "
        "dB</text>\n",
        kLeft, y, kLeft + kPlotWidth, y, kGridColour, kLeft - 5, y + 4, db);
  }
  if (!e.rows.empty()) {
    for (const double hz : LogTicks(e.rows.front().frequency_hz, e.rows.back().frequency_hz)) {
      const double x = X(axis, hz);
      svg += fmt::format(
          "<line x1=\"{0:.2f}\" y1=\"{1}\" x2=\"{0:.2f}\" y2=\"{2}\" stroke=\"{3}\"/>\n<text "
          "x=\"{0:.2f}\" y=\"{4}\" font-family=\"sans-serif\" font-size=\"11\" "
          "text-anchor=\"middle\">{5}</text>\n",
          x, kTop, kTop + kPlotHeight, kGridColour, kTop + kPlotHeight + 16,
          SiShort(hz, kLabelDigits, "Hz"));
    }
  }
  svg += Band(
      e, axis, floor_db, [](const GainEnvelopeRow& r) { return r.minimum_db; },
      [](const GainEnvelopeRow& r) { return r.maximum_db; }, kOuterBandColour);
  svg += Band(
      e, axis, floor_db, [](const GainEnvelopeRow& r) { return r.p5_db; },
      [](const GainEnvelopeRow& r) { return r.p95_db; }, kInnerBandColour);
  svg += Line(
      e, axis, floor_db, [](const GainEnvelopeRow& r) { return r.median_db; }, kMedianColour,
      "stroke-dasharray=\"5 3\"");
  svg += Line(
      e, axis, floor_db, [](const GainEnvelopeRow& r) { return r.nominal_db; }, kNominalColour, "");
  // The mask: the passband's floor of gain and the stopband's ceiling.
  if (!e.rows.empty()) {
    const double left = kLeft;
    const double right = kLeft + kPlotWidth;
    const double edge = std::clamp(X(axis, e.passband_edge_hz), left, right);
    const double stop = std::clamp(X(axis, e.stopband_hz), left, right);
    svg += fmt::format(
        "<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"1\" points=\"{:.2f},{:.2f} "
        "{:.2f},{:.2f}\"/>\n",
        kMaskColour, left, Y(-e.passband_loss_db, floor_db), edge,
        Y(-e.passband_loss_db, floor_db));
    svg += fmt::format(
        "<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"1\" points=\"{:.2f},{:.2f} "
        "{:.2f},{:.2f} {:.2f},{:.2f}\"/>\n",
        kMaskColour, stop, kTop, stop, Y(-e.stopband_loss_db, floor_db), right,
        Y(-e.stopband_loss_db, floor_db));
  }
  svg += "</svg>\n";
  return svg;
}

std::string RenderGainEnvelopePlot(const GainEnvelope& e, double floor_db, int width) {
  const int columns = std::max(1, width - kAxisColumns);
  std::vector<std::string> grid(kPlotRows, std::string(columns, ' '));
  const Axis axis = FrequencyAxis(e);
  const auto row_of = [&](double db) {
    const double fraction = Clamp(db, floor_db) / floor_db;
    return std::min(kPlotRows - 1, static_cast<int>(fraction * kPlotRows));
  };
  const auto fill = [&](int column, double high_db, double low_db, char mark) {
    if (std::isnan(high_db) || std::isnan(low_db)) return;
    for (int row = row_of(high_db); row <= row_of(low_db); ++row) grid[row][column] = mark;
  };
  for (const GainEnvelopeRow& r : e.rows) {
    const int column = std::clamp(
        static_cast<int>(axis.Fraction(r.frequency_hz) * (columns - 1) + 0.5), 0, columns - 1);
    fill(column, r.maximum_db, r.minimum_db, kOuterMark);
    fill(column, r.p95_db, r.p5_db, kInnerMark);
    fill(column, r.nominal_db, r.nominal_db, kNominalMark);
  }
  std::string text;
  for (int row = 0; row < kPlotRows; ++row) {
    const double db = floor_db * row / kPlotRows + 0.0;  // + 0.0: no "-0" label
    std::string line =
        (row % 4 == 0 ? fmt::format("{:>4.0f} |", db) : std::string("     |")) + grid[row];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  if (!e.rows.empty()) {
    const std::string from = SiShort(e.rows.front().frequency_hz, kLabelDigits, "Hz");
    const std::string to = SiShort(e.rows.back().frequency_hz, kLabelDigits, "Hz");
    const int gap = std::max(1, width - static_cast<int>(from.size() + to.size()) - kAxisColumns);
    text += std::string(kAxisColumns, ' ') + from + std::string(gap, ' ') + to + "\n";
  }
  text += fmt::format("{}{} min..max  {} 5..95 %  {} nominal (dB)\n",
                      std::string(kAxisColumns, ' '), kOuterMark, kInnerMark, kNominalMark);
  return text;
}

}  // namespace zd
