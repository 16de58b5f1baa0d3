// The SVG schematic: the grid layout scaled to pixels, each symbol drawn
// along the x axis of its part and turned onto the part's direction.
#include "views/svg_schematic.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "views/part_value_text.h"
#include "views/xml_text.h"

namespace zd {
namespace {

constexpr double kStep = 80.0;  // pixels a grid step
constexpr double kLeft = 50.0;
constexpr double kRight = 110.0;  // room for the labels of the last column
constexpr double kTitleHeight = 40.0;
constexpr double kLabelHeight = 36.0;  // above the highest part
constexpr double kBelowGround = 44.0;
constexpr double kBodyStart = 20.0;  // a symbol's body along its step
constexpr double kBodyEnd = 60.0;
constexpr double kLabelGap = 12.0;
constexpr double kAboveGap = 16.0;        // above a horizontal part, clear of its plates
constexpr double kSourceLabelGap = 22.0;  // clear of the source's circle
constexpr double kLineGap = 13.0;
constexpr double kJunctionRadius = 3.0;
constexpr const char* kInk = "#1a1a1a";
// Labels are filled text inside the stroked groups of the parts.
constexpr const char* kLabelStyle = "fill=\"#1f3f8f\" stroke=\"none\"";

struct Pixels {
  double x;
  double y;
};

class Frame {
 public:
  explicit Frame(const SchematicLayout& layout) : top_row_(layout.top_row) {}
  Pixels At(GridPoint p) const {
    return {kLeft + p.x * kStep, kTitleHeight + kLabelHeight + (p.y - top_row_) * kStep};
  }

 private:
  int top_row_;
};

// The symbol along (0,0) .. (kStep,0), leads included.
std::string Symbol(PartSymbol symbol) {
  const std::string leads =
      fmt::format("<path d=\"M0 0H{0}M{1} 0H{2}\"/>", kBodyStart, kBodyEnd, kStep);
  switch (symbol) {
    case PartSymbol::kResistor:
      return leads + fmt::format(
                         "<polyline fill=\"none\" points=\"{} 0 {} -8 {} 8 {} -8 {} 8 {} -8 {} 8 "
                         "{} 0\"/>",
                         kBodyStart, 23.3, 30.0, 36.7, 43.3, 50.0, 56.7, kBodyEnd);
    case PartSymbol::kInductor:
      return leads + fmt::format(
                         "<path fill=\"none\" d=\"M{} 0a5 5 0 0 1 10 0a5 5 0 0 1 10 0a5 5 0 0 1 "
                         "10 0a5 5 0 0 1 10 0\"/>",
                         kBodyStart);
    case PartSymbol::kCapacitor:
      return fmt::format(
          "<path d=\"M0 0H36M44 0H{0}\"/><path d=\"M36 -12V12M44 -12V12\" stroke-width=\"2.5\"/>",
          kStep);
    case PartSymbol::kCurrentSource:
      return fmt::format(
          "<path d=\"M0 0H24M56 0H{0}\"/><circle cx=\"40\" cy=\"0\" r=\"16\" fill=\"none\"/>"
          "<path d=\"M30 0H48M43 -5L49 0L43 5\" fill=\"none\"/>",
          kStep);
  }
  return "";
}

std::string KindName(PartSymbol symbol) {
  switch (symbol) {
    case PartSymbol::kResistor:
      return "resistor";
    case PartSymbol::kInductor:
      return "inductor";
    case PartSymbol::kCapacitor:
      return "capacitor";
    case PartSymbol::kCurrentSource:
      return "current-source";
  }
  return "";
}

std::string Part(const PlacedPart& part, const Frame& frame) {
  const Pixels a = frame.At(part.a);
  const Pixels b = frame.At(part.b);
  const double angle = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / std::numbers::pi;
  std::string out = fmt::format(
      "<g data-part=\"{}\" data-kind=\"{}\" data-nodes=\"{} {}\" data-value=\"{}\" "
      "data-pins=\"{},{} {},{}\">\n",
      XmlEscaped(part.name), KindName(part.symbol), part.node_a, part.node_b, part.value, a.x, a.y,
      b.x, b.y);
  out += fmt::format("<g transform=\"translate({} {}) rotate({})\">{}</g>\n", a.x, a.y,
                     std::lround(angle), Symbol(part.symbol));
  const std::string value =
      XmlEscaped(PartValueLabel(part.symbol, part.value, SchematicCharset::kUnicode));
  const double mid_x = (a.x + b.x) / 2;
  const double mid_y = (a.y + b.y) / 2;
  if (part.Horizontal()) {
    out += fmt::format(
        "<text {5} x=\"{0}\" y=\"{1}\" text-anchor=\"middle\">{2}</text>"
        "<text {5} x=\"{0}\" y=\"{3}\" text-anchor=\"middle\">{4}</text>\n",
        mid_x, mid_y - kAboveGap - kLineGap, XmlEscaped(part.name), mid_y - kAboveGap, value,
        kLabelStyle);
  } else {
    out += fmt::format(
        "<text {5} x=\"{0}\" y=\"{1}\">{2}</text><text {5} x=\"{0}\" y=\"{3}\">{4}</text>\n",
        mid_x + (part.symbol == PartSymbol::kCurrentSource ? kSourceLabelGap : kLabelGap),
        mid_y - 2, XmlEscaped(part.name), mid_y - 2 + kLineGap, value, kLabelStyle);
  }
  return out + "</g>\n";
}

}  // namespace

std::string RenderSvgSchematic(const SchematicDesign& design) {
  const SchematicLayout layout = LayOutLadder(*design.ladder);
  const Frame frame(layout);
  const double width = kLeft + layout.width * kStep + kRight;
  const double height = frame.At(layout.ground).y + kBelowGround;
  std::string out = fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
      "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\" font-size=\"12\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      "<text x=\"{2}\" y=\"24\" font-size=\"15\" font-weight=\"bold\">{3}</text>\n"
      "<g stroke=\"{4}\" stroke-width=\"1.6\" stroke-linecap=\"round\">\n",
      width, height, kLeft / 2, XmlEscaped(design.title), kInk);
  for (const GridWire& w : layout.wires) {
    const Pixels a = frame.At(w.a);
    const Pixels b = frame.At(w.b);
    out += fmt::format("<line class=\"wire\" x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\"/>\n", a.x, a.y,
                       b.x, b.y);
  }
  for (const GridPoint& p : JunctionPoints(layout)) {
    const Pixels c = frame.At(p);
    out += fmt::format("<circle class=\"junction\" cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\"/>\n",
                       c.x, c.y, kJunctionRadius, kInk);
  }
  const Pixels g = frame.At(layout.ground);
  out += fmt::format(
      "<g data-ground=\"{0},{1}\"><path d=\"M{0} {1}V{2}M{3} {2}H{4}M{5} {6}H{7}M{8} {9}H{10}\"/>"
      "</g>\n",
      g.x, g.y, g.y + 12, g.x - 14, g.x + 14, g.x - 9, g.y + 17, g.x + 9, g.x - 4, g.y + 22,
      g.x + 4);
  out += "</g>\n";
  out += fmt::format("<g stroke=\"{}\" stroke-width=\"1.6\" fill=\"none\">\n", kInk);
  for (const PlacedPart& part : layout.parts) out += Part(part, frame);
  out += "</g>\n";
  out += "</svg>\n";
  return out;
}

}  // namespace zd
