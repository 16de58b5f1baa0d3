// The KiCad schematic: the grid layout at 10.16 mm a step, each two-pin
// part centred on its step with a 1.27 mm wire from each end of the step to
// its pin, so that every node is a point where wires end and carries its label.
#include "views/kicad_schematic.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <map>

#include "views/part_value_text.h"

namespace zd {
namespace {

constexpr int kFileVersion = 20211123;
constexpr double kGrid = 1.27;
constexpr double kStep = 8 * kGrid;
constexpr double kPinOffset = 3 * kGrid;  // from a part's centre to each pin
constexpr double kLeft = 20 * kGrid;
constexpr double kTop = 30 * kGrid;
constexpr double kMargin = 30 * kGrid;
constexpr double kFontSize = 1.27;

struct Paper {
  const char* name;
  double width;
  double height;
};
constexpr std::array<Paper, 4> kPapers = {
    {{"A4", 297, 210}, {"A3", 420, 297}, {"A2", 594, 420}, {"A1", 841, 594}}};

// The library: a two-pin symbol's pins are 1 at (0, 3.81) and 2 at
// (0, -3.81) in the library's upward y; the current source has them the
// other way, so that pin 1, SPICE's positive node, is at the bottom and its
// arrow points to pin 2.
constexpr const char* kFont = "(effects (font (size 1.27 1.27)))";
constexpr const char* kHiddenFont = "(effects (font (size 1.27 1.27)) hide)";
constexpr const char* kStroke = "(stroke (width 0.254) (type default) (color 0 0 0 0))";

std::string LibraryProperties(const char* reference, const char* value) {
  return fmt::format(
      "      (property \"Reference\" \"{}\" (id 0) (at 2.54 1.27 0) {})\n"
      "      (property \"Value\" \"{}\" (id 1) (at 2.54 -1.27 0) {})\n"
      "      (property \"Footprint\" \"\" (id 2) (at 0 0 0) {})\n"
      "      (property \"Datasheet\" \"\" (id 3) (at 0 0 0) {})\n",
      reference, kFont, value, kFont, kHiddenFont, kHiddenFont);
}

std::string Pin(const char* number, double y, int angle, double length) {
  return fmt::format(
      "        (pin passive line (at 0 {} {}) (length {}) (name \"~\" {}) (number \"{}\" {}))\n", y,
      angle, length, kFont, number, kFont);
}

std::string TwoPinSymbol(const char* lib_id, const char* unit_name, const char* reference,
                         const std::string& body, double pin_length, bool upward_pins) {
  constexpr int kDown = 270;
  constexpr int kUp = 90;
  std::string out = fmt::format(
      "    (symbol \"{}\" (pin_numbers hide) (pin_names (offset 0) hide) (in_bom yes) "
      "(on_board yes)\n",
      lib_id);
  out += LibraryProperties(reference, reference);
  out += fmt::format("      (symbol \"{}_0_1\"\n{}      )\n", unit_name, body);
  out += fmt::format("      (symbol \"{}_1_1\"\n", unit_name);
  out += Pin(upward_pins ? "2" : "1", kPinOffset, kDown, pin_length);
  out += Pin(upward_pins ? "1" : "2", -kPinOffset, kUp, pin_length);
  return out + "      )\n    )\n";
}

std::string LibrarySymbols() {
  const std::string fill = " (fill (type none))";
  std::string resistor = fmt::format(
      "        (rectangle (start -1.016 -2.54) (end 1.016 2.54) {}{})\n", kStroke, fill);
  std::string inductor;
  for (int i = 0; i < 4; ++i) {
    const double top = 2.54 - i * 1.27;
    inductor += fmt::format("        (arc (start 0 {}) (mid 0.635 {}) (end 0 {}) {}{})\n", top,
                            top - 0.635, top - 1.27, kStroke, fill);
  }
  const std::string capacitor = fmt::format(
      "        (polyline (pts (xy -2.032 0.762) (xy 2.032 0.762)) (stroke (width 0.508) (type "
      "default) (color 0 0 0 0)){1})\n"
      "        (polyline (pts (xy -2.032 -0.762) (xy 2.032 -0.762)) (stroke (width 0.508) (type "
      "default) (color 0 0 0 0)){1})\n",
      kStroke, fill);
  const std::string source = fmt::format(
      "        (circle (center 0 0) (radius 2.54) {0}{1})\n"
      "        (polyline (pts (xy 0 -1.778) (xy 0 1.778)) {0}{1})\n"
      "        (polyline (pts (xy -0.762 0.762) (xy 0 1.778) (xy 0.762 0.762)) {0}{1})\n",
      kStroke, fill);
  std::string out = "  (lib_symbols\n";
  out += TwoPinSymbol("Device:R", "R", "R", resistor, 1.27, false);
  out += TwoPinSymbol("Device:L", "L", "L", inductor, 1.27, false);
  out += TwoPinSymbol("Device:C", "C", "C", capacitor, 3.048, false);
  out += TwoPinSymbol("Simulation_SPICE:IDC", "IDC", "I", source, 1.27, true);
  out += fmt::format(
      "    (symbol \"power:GND\" (power) (pin_names (offset 0)) (in_bom yes) (on_board yes)\n"
      "      (property \"Reference\" \"#PWR\" (id 0) (at 0 -6.35 0) {0})\n"
      "      (property \"Value\" \"GND\" (id 1) (at 0 -3.81 0) {1})\n"
      "      (property \"Footprint\" \"\" (id 2) (at 0 0 0) {0})\n"
      "      (property \"Datasheet\" \"\" (id 3) (at 0 0 0) {0})\n"
      "      (symbol \"GND_0_1\"\n"
      "        (polyline (pts (xy 0 0) (xy 0 -1.27) (xy 1.27 -1.27) (xy 0 -2.54) (xy -1.27 -1.27) "
      "(xy 0 -1.27)) {2}{3})\n"
      "      )\n"
      "      (symbol \"GND_1_1\"\n"
      "        (pin power_in line (at 0 0 270) (length 0) hide (name \"GND\" {1}) (number \"1\" "
      "{1}))\n"
      "      )\n"
      "    )\n",
      kHiddenFont, kFont, kStroke, fill);
  return out + "  )\n";
}

const char* LibId(PartSymbol symbol) {
  switch (symbol) {
    case PartSymbol::kResistor:
      return "Device:R";
    case PartSymbol::kInductor:
      return "Device:L";
    case PartSymbol::kCapacitor:
      return "Device:C";
    case PartSymbol::kCurrentSource:
      return "Simulation_SPICE:IDC";
  }
  return "";
}

// Millimetres with no more digits than the grid needs (1.27 has two).
std::string Mm(double value) {
  std::string text = fmt::format("{:.4f}", value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

class Writer {
 public:
  explicit Writer(const SchematicLayout& layout) : layout_(layout) {}

  double X(int x) const { return kLeft + x * kStep; }
  double Y(int y) const { return kTop + (y - layout_.top_row) * kStep; }

  std::string Uuid() { return fmt::format("5a4e6472-0000-4000-8000-{:012x}", ++uuids_); }

  void Wire(double x1, double y1, double x2, double y2) {
    body += fmt::format(
        "  (wire (pts (xy {} {}) (xy {} {})) (stroke (width 0) (type default) (color 0 0 0 0)) "
        "(uuid {}))\n",
        Mm(x1), Mm(y1), Mm(x2), Mm(y2), Uuid());
  }

  void Symbol(const std::string& lib_id, double x, double y, int angle, const std::string& ref,
              const std::string& value, const std::string& fields) {
    const std::string uuid = Uuid();
    body += fmt::format(
        "  (symbol (lib_id \"{}\") (at {} {} {}) (unit 1) (in_bom yes) (on_board yes)\n"
        "    (uuid {})\n"
        "    (property \"Reference\" \"{}\" (id 0) (at {} {} 0) {})\n"
        "    (property \"Value\" \"{}\" (id 1) (at {} {} 0) {})\n"
        "    (property \"Footprint\" \"\" (id 2) (at {} {} 0) {})\n"
        "    (property \"Datasheet\" \"\" (id 3) (at {} {} 0) {})\n"
        "{}",
        lib_id, Mm(x), Mm(y), angle, uuid, ref, Mm(x + kGrid * 2), Mm(y - kGrid * 2),
        ref.starts_with('#') ? kHiddenFont : kFont, value, Mm(x + kGrid * 2), Mm(y + kGrid * 2),
        kFont, Mm(x), Mm(y), kHiddenFont, Mm(x), Mm(y), kHiddenFont, fields);
    body += fmt::format("    (pin \"1\" (uuid {}))\n", Uuid());
    if (!ref.starts_with('#')) body += fmt::format("    (pin \"2\" (uuid {}))\n", Uuid());
    body += "  )\n";
    instances += fmt::format(
        "    (path \"/{}\" (reference \"{}\") (unit 1) (value \"{}\") (footprint \"\"))\n", uuid,
        ref, value);
  }

  void Part(const PlacedPart& part) {
    const double ax = X(part.a.x), ay = Y(part.a.y), bx = X(part.b.x), by = Y(part.b.y);
    const double cx = (ax + bx) / 2, cy = (ay + by) / 2;
    const double ux = (bx - ax) / kStep, uy = (by - ay) / kStep;
    Wire(ax, ay, cx - ux * kPinOffset, cy - uy * kPinOffset);
    Wire(cx + ux * kPinOffset, cy + uy * kPinOffset, bx, by);
    constexpr int kTurned = 90;
    const std::string hidden = fmt::format("(at {} {} 0) {}", Mm(cx), Mm(cy), kHiddenFont);
    if (part.symbol == PartSymbol::kCurrentSource) {
      const std::string drive = fmt::format("dc 0 ac {}", SpiceValueText(part.value));
      Symbol(LibId(part.symbol), cx, cy, 0, part.name, drive,
             fmt::format("    (property \"Spice_Primitive\" \"I\" (id 4) {0})\n"
                         "    (property \"Spice_Model\" \"{1}\" (id 5) {0})\n"
                         "    (property \"Spice_Netlist_Enabled\" \"Y\" (id 6) {0})\n",
                         hidden, drive));
      return;
    }
    const char primitive = part.symbol == PartSymbol::kResistor   ? 'R'
                           : part.symbol == PartSymbol::kInductor ? 'L'
                                                                  : 'C';
    Symbol(LibId(part.symbol), cx, cy, part.Horizontal() ? kTurned : 0, part.name,
           SpiceValueText(part.value),
           fmt::format("    (property \"Spice_Primitive\" \"{}\" (id 4) {})\n", primitive, hidden));
  }

  std::string body;       // wires, labels, the directive and the parts
  std::string instances;  // the symbol_instances entries

 private:
  const SchematicLayout& layout_;
  int uuids_ = 0;
};

std::string Quoted(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string RenderKicadSchematic(const SchematicDesign& design) {
  const SchematicLayout layout = LayOutLadder(*design.ladder);
  const SchematicSweep sweep = DeriveSchematicSweep(design.ladder->source_resistance, design.band);
  Writer w(layout);
  const double width = w.X(layout.width) + kMargin;
  const double height = w.Y(layout.ground_row) + kMargin;
  const Paper* paper = &kPapers.back();
  for (const Paper& p : kPapers) {
    if (p.width >= width && p.height >= height) {
      paper = &p;
      break;
    }
  }
  std::string head = fmt::format(
      "(kicad_sch (version {}) (generator zandrift)\n\n  (uuid {})\n\n  (paper \"{}\")\n\n"
      "  (title_block\n    (title \"{}\")\n  )\n\n",
      kFileVersion, w.Uuid(), paper->name, Quoted(design.title));
  head += LibrarySymbols();
  for (const GridWire& wire : layout.wires) {
    w.Wire(w.X(wire.a.x), w.Y(wire.a.y), w.X(wire.b.x), w.Y(wire.b.y));
  }
  for (const GridPoint& p : JunctionPoints(layout)) {
    w.body += fmt::format("  (junction (at {} {}) (diameter 0) (color 0 0 0 0) (uuid {}))\n",
                          Mm(w.X(p.x)), Mm(w.Y(p.y)), w.Uuid());
  }
  // A label on each node but ground, at the end of the step of its first pin.
  std::map<int, GridPoint> labelled;
  for (const PlacedPart& part : layout.parts) {
    labelled.emplace(part.node_a, part.a);
    labelled.emplace(part.node_b, part.b);
  }
  for (const auto& [node, p] : labelled) {
    if (node == 0) continue;
    w.body += fmt::format(
        "  (label \"{}\" (at {} {} 0) (effects (font (size {} {})) (justify left bottom)) (uuid "
        "{}))\n",
        node, Mm(w.X(p.x)), Mm(w.Y(p.y)), kFontSize, kFontSize, w.Uuid());
  }
  w.body += fmt::format(
      "  (text \".ac dec {} {} {}\" (at {} {} 0) (effects (font (size {} {})) (justify left "
      "bottom)) (uuid {}))\n",
      sweep.points_per_decade, SpiceValueText(sweep.start_hz), SpiceValueText(sweep.stop_hz),
      Mm(w.X(0)), Mm(w.Y(layout.ground_row) + 4 * kStep / 2), kFontSize, kFontSize, w.Uuid());
  for (const PlacedPart& part : layout.parts) w.Part(part);
  w.Symbol("power:GND", w.X(layout.ground.x), w.Y(layout.ground.y), 0, "#PWR01", "GND", "");
  return head + w.body + "\n  (sheet_instances\n    (path \"/\" (page \"1\"))\n  )\n\n" +
         "  (symbol_instances\n" + w.instances + "  )\n)\n";
}

}  // namespace zd
