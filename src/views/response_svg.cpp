// The SVG plot: fixed pixel geometry, the curves clipped to the plot area.
#include "views/response_svg.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "views/axis_ticks.h"
#include "views/si_format.h"
#include "views/xml_text.h"

namespace zd {
namespace {

constexpr double kLeft = 70.0;
constexpr double kRight = 30.0;
constexpr double kTop = 50.0;
constexpr double kBottom = 60.0;
constexpr double kPlotWidth = kSvgWidth - kLeft - kRight;
constexpr double kPlotHeight = kSvgHeight - kTop - kBottom;
constexpr int kMaxDbLines = 11;
constexpr int kMaxLinearTicks = 10;
// A curve below the floor is drawn this far below it and clipped, so that
// its slope stays right up to the edge.
constexpr double kBelowFloorPixels = 40.0;

// The x of a point does not depend on the floor.
constexpr double kDefaultFloorForX = -80.0;
// Room for an x as written: the points lie between the plot's edges.
constexpr std::size_t kCoordinateChars = 24;

constexpr const char* kGainColour = "#1f5fbf";
constexpr const char* kReturnLossColour = "#d0402a";
constexpr const char* kNominalColour = "#7a9fd8";
constexpr const char* kNominalDash = "stroke-dasharray=\"5 3\"";
constexpr const char* kGridColour = "#d8d8d8";
constexpr const char* kMinorGridColour = "#eeeeee";
constexpr const char* kMarkColour = "#707070";

std::string Px(double v) { return fmt::format("{:.2f}", v); }

struct Geometry {
  double from;
  double to;
  bool logarithmic;
  double floor_db;
  double X(double f) const {
    if (!(to > from)) return kLeft;
    const double t =
        logarithmic ? std::log(f / from) / std::log(to / from) : (f - from) / (to - from);
    return kLeft + t * kPlotWidth;
  }
  double Y(double db) const {
    const double clamped =
        std::clamp(db, floor_db - kBelowFloorPixels / kPlotHeight * -floor_db, 0.0);
    return kTop + clamped / floor_db * kPlotHeight;
  }
};

// Polylines of a curve, broken where it has no value.
std::string Curve(const std::vector<ResponsePoint>& curve, double ResponsePoint::*member,
                  double sign, const Geometry& g, const char* colour, const char* extra = "") {
  std::string out;
  std::string points;
  const auto flush = [&] {
    if (!points.empty()) {
      out += "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
             "\" stroke-width=\"1.8\" stroke-linejoin=\"round\" " + extra + " points=\"" + points +
             "\"/>\n";
    }
    points.clear();
  };
  for (const ResponsePoint& p : curve) {
    const double v = sign * (p.*member);
    if (std::isnan(v) || v == -INFINITY) {
      if (v == -INFINITY && !points.empty()) {
        points += Px(g.X(p.frequency_hz)) + "," + Px(g.Y(v)) + " ";
      }
      flush();
      continue;
    }
    points += Px(g.X(p.frequency_hz)) + "," + Px(g.Y(v)) + " ";
  }
  flush();
  return out;
}

std::string Line(double x1, double y1, double x2, double y2, const char* colour,
                 const char* extra = "") {
  return "<line x1=\"" + Px(x1) + "\" y1=\"" + Px(y1) + "\" x2=\"" + Px(x2) + "\" y2=\"" + Px(y2) +
         "\" stroke=\"" + colour + "\" " + extra + "/>\n";
}

std::string Text(double x, double y, const std::string& text, const char* anchor,
                 const char* extra = "") {
  return "<text x=\"" + Px(x) + "\" y=\"" + Px(y) + "\" text-anchor=\"" + anchor + "\" " + extra +
         ">" + XmlEscaped(text) + "</text>\n";
}

}  // namespace

std::string RenderSvg(const ResponseReport& report, double floor_db) {
  Geometry g{0.0, 0.0, report.scale == FrequencyScale::kLogarithmic, floor_db};
  if (!report.points.empty()) {
    g.from = report.points.front().frequency_hz;
    g.to = report.points.back().frequency_hz;
  }
  const std::string width = std::to_string(kSvgWidth), height = std::to_string(kSvgHeight);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
      "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg += "<title>" + XmlEscaped(report.title) + "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<clipPath id=\"plot\"><rect x=\"" + Px(kLeft) + "\" y=\"" + Px(kTop) + "\" width=\"" +
         Px(kPlotWidth) + "\" height=\"" + Px(kPlotHeight) + "\"/></clipPath>\n";
  svg +=
      Text(kSvgWidth / 2.0, 28.0, report.title, "middle", "font-size=\"16\" font-weight=\"bold\"");

  // The grid and its labels.
  const double bottom = kTop + kPlotHeight;
  const std::vector<double> ticks =
      g.logarithmic ? LogTicks(g.from, g.to) : LinearTicks(g.from, g.to, kMaxLinearTicks);
  for (double t : ticks) {
    const double mantissa = t / std::pow(10.0, std::floor(std::log10(t) + 1e-9));
    const bool major = !g.logarithmic || mantissa < 1.5;
    svg += Line(g.X(t), kTop, g.X(t), bottom, major ? kGridColour : kMinorGridColour);
    svg += Text(g.X(t), bottom + 18.0, SiLabel(t), "middle");
  }
  const double step = NiceStep(-floor_db / (kMaxDbLines - 1));
  for (double level = 0.0; level >= floor_db - 1e-9 * step; level -= step) {
    svg += Line(kLeft, g.Y(level), kLeft + kPlotWidth, g.Y(level), kGridColour);
    svg += Text(kLeft - 8.0, g.Y(level) + 4.0, fmt::format("{:g}", level), "end");
  }
  svg += "<rect x=\"" + Px(kLeft) + "\" y=\"" + Px(kTop) + "\" width=\"" + Px(kPlotWidth) +
         "\" height=\"" + Px(kPlotHeight) + "\" fill=\"none\" stroke=\"black\"/>\n";
  svg += Text(kLeft + kPlotWidth / 2.0, kSvgHeight - 16.0, "frequency (Hz)", "middle");
  svg += Text(18.0, kTop + kPlotHeight / 2.0, "dB", "middle",
              ("transform=\"rotate(-90 18 " + Px(kTop + kPlotHeight / 2.0) + ")\"").c_str());

  // The -3 dB level and fc.
  svg += Line(kLeft, g.Y(HalfPowerGainDb()), kLeft + kPlotWidth, g.Y(HalfPowerGainDb()),
              kMarkColour, "stroke-dasharray=\"2 3\"");
  // A two-edge band names its marks f1 and f2; the label of the upper one
  // stands one line higher, so that a narrow band's labels do not overlap.
  const std::vector<double> marks = MarkedFrequencies(report);
  constexpr double kMarkLabelLine = 14.0;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const double fc = marks[i];
    if (!(fc >= std::min(g.from, g.to) && fc <= std::max(g.from, g.to))) continue;
    const std::string name = marks.size() == 1 ? "fc" : "f" + std::to_string(i + 1);
    svg += Line(g.X(fc), kTop, g.X(fc), bottom, kMarkColour, "stroke-dasharray=\"6 4\"");
    svg += Text(g.X(fc) + 4.0, bottom - 6.0 - kMarkLabelLine * static_cast<double>(i),
                name + " " + SiLabel(fc, 5), "start", "fill=\"#505050\"");
  }

  svg += "<g clip-path=\"url(#plot)\">\n";
  svg += Curve(report.points, &ResponsePoint::return_loss_db, -1.0, g, kReturnLossColour);
  // Beside a nominal circuit, its gain is dashed under the realised one.
  if (report.nominal) {
    svg += Curve(report.nominal->points, &ResponsePoint::gain_db, 1.0, g, kNominalColour,
                 kNominalDash);
  }
  svg += Curve(report.points, &ResponsePoint::gain_db, 1.0, g, kGainColour);
  svg += "</g>\n";

  // The legend in the lower left corner, where a low-pass response leaves
  // the plot empty.
  const double lx = kLeft + 12.0, ly = bottom - 52.0;
  const double box_top = report.nominal ? ly - 18.0 : ly;
  svg += "<rect x=\"" + Px(lx) + "\" y=\"" + Px(box_top) + "\" width=\"" +
         (report.nominal ? "200" : "180") + "\" height=\"" + Px(ly + 42.0 - box_top) +
         "\" fill=\"white\" "
         "stroke=\"#999999\"/>\n";
  svg += Line(lx + 8.0, ly + 14.0, lx + 36.0, ly + 14.0, kGainColour, "stroke-width=\"2\"");
  svg += Text(lx + 44.0, ly + 18.0,
              report.nominal ? "transducer gain, realised" : "transducer gain", "start");
  if (report.nominal) {
    svg += Line(lx + 8.0, ly - 4.0, lx + 36.0, ly - 4.0, kNominalColour,
                (std::string("stroke-width=\"2\" ") + kNominalDash).c_str());
    svg += Text(lx + 44.0, ly, "transducer gain, nominal", "start");
  }
  svg += Line(lx + 8.0, ly + 32.0, lx + 36.0, ly + 32.0, kReturnLossColour, "stroke-width=\"2\"");
  svg += Text(lx + 44.0, ly + 36.0, "-return loss (S11)", "start");
  svg += "</svg>\n";
  return svg;
}

ColumnOf SvgColumns(double from_hz, double to_hz, FrequencyScale scale) {
  const Geometry g{from_hz, to_hz, scale == FrequencyScale::kLogarithmic, kDefaultFloorForX};
  return [g](double f) {
    // The x as written, read as a whole number of hundredths.
    char text[kCoordinateChars];
    const auto end = fmt::format_to_n(text, sizeof text, "{:.2f}", g.X(f)).out;
    std::int64_t hundredths = 0;
    bool negative = false;
    for (const char* c = text; c != end; ++c) {
      if (*c == '-') negative = true;
      if (*c >= '0' && *c <= '9') hundredths = hundredths * 10 + (*c - '0');
    }
    return negative ? -hundredths : hundredths;
  };
}

}  // namespace zd
