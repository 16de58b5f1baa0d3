// The LTspice schematic: the grid layout at 128 units a step. Each symbol is
// turned onto its step and placed with its first pin 16 units in from the
// step's start; wires fill the rest of the step.
#include "views/ltspice_schematic.h"

#include <fmt/format.h>

#include <map>

#include "views/part_value_text.h"

namespace zd {
namespace {

constexpr int kStep = 128;
constexpr int kPinInset = 16;
constexpr int kMargin = 64;
constexpr int kTextSize = 2;

struct Vec {
  int x;
  int y;
};

struct SymbolPins {
  const char* name;
  Vec first;
  Vec second;
};

// The pins of LTspice's own symbols, in the symbol's unturned frame.
SymbolPins PinsOf(PartSymbol symbol) {
  switch (symbol) {
    case PartSymbol::kResistor:
      return {"res", {16, 16}, {16, 96}};
    case PartSymbol::kInductor:
      return {"ind", {16, 16}, {16, 96}};
    case PartSymbol::kCapacitor:
      return {"cap", {16, 0}, {16, 64}};
    case PartSymbol::kCurrentSource:
      return {"current", {0, 0}, {0, 80}};
  }
  return {"res", {16, 16}, {16, 96}};
}

enum class Turn { kR0, kR90, kR180 };

Vec Turned(Vec v, Turn turn) {
  switch (turn) {
    case Turn::kR0:
      return v;
    case Turn::kR90:
      return {-v.y, v.x};
    case Turn::kR180:
      return {-v.x, -v.y};
  }
  return v;
}

const char* TurnName(Turn turn) {
  return turn == Turn::kR0 ? "R0" : turn == Turn::kR90 ? "R90" : "R180";
}

// LTspice files are ASCII: the prefix and unit symbols spelt out, any other
// character beyond ASCII replaced.
std::string Ascii(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += text[i];
      continue;
    }
    if (text.compare(i, 2, "\u00b5") == 0) {
      out += 'u';
    } else if (text.compare(i, 2, "\u03a9") == 0) {
      out += "ohm";
    } else {
      out += '?';
    }
    while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
  }
  return out;
}

}  // namespace

std::string RenderLtspiceSchematic(const SchematicDesign& design) {
  const SchematicLayout layout = LayOutLadder(*design.ladder);
  const SchematicSweep sweep = DeriveSchematicSweep(design.ladder->source_resistance, design.band);
  const auto at = [&](GridPoint p) {
    return Vec{kMargin + p.x * kStep, kMargin + (p.y - layout.top_row) * kStep};
  };
  const Vec corner = at({layout.width + 1, layout.ground_row + 1});
  std::string out =
      fmt::format("Version 4\nSHEET 1 {} {}\n", corner.x + kMargin, corner.y + kMargin);
  const auto wire = [&](Vec a, Vec b) {
    if (a.x != b.x || a.y != b.y) out += fmt::format("WIRE {} {} {} {}\n", a.x, a.y, b.x, b.y);
  };
  for (const GridWire& w : layout.wires) wire(at(w.a), at(w.b));
  std::string symbols;
  for (const PlacedPart& part : layout.parts) {
    const Vec a = at(part.a);
    const Vec b = at(part.b);
    const Vec u{(b.x - a.x) / kStep, (b.y - a.y) / kStep};
    const Turn turn = part.symbol == PartSymbol::kCurrentSource ? Turn::kR180
                      : part.Horizontal()                       ? Turn::kR90
                                                                : Turn::kR0;
    const SymbolPins pins = PinsOf(part.symbol);
    Vec p1 = Turned(pins.first, turn);
    Vec p2 = Turned(pins.second, turn);
    // The pin nearer the step's start takes the inset.
    if (p2.x * u.x + p2.y * u.y < p1.x * u.x + p1.y * u.y) std::swap(p1, p2);
    const Vec origin{a.x + kPinInset * u.x - p1.x, a.y + kPinInset * u.y - p1.y};
    wire(a, {origin.x + p1.x, origin.y + p1.y});
    wire({origin.x + p2.x, origin.y + p2.y}, b);
    const std::string value = part.symbol == PartSymbol::kCurrentSource
                                  ? "AC " + SpiceValueText(part.value)
                                  : SpiceValueText(part.value);
    symbols += fmt::format("SYMBOL {} {} {} {}\nSYMATTR InstName {}\nSYMATTR Value {}\n", pins.name,
                           origin.x, origin.y, TurnName(turn), part.name, value);
  }
  const Vec g = at(layout.ground);
  out += fmt::format("FLAG {} {} 0\n", g.x, g.y);
  // A flag naming each other node, at the end of the step of its first pin.
  std::map<int, GridPoint> named;
  for (const PlacedPart& part : layout.parts) {
    named.emplace(part.node_a, part.a);
    named.emplace(part.node_b, part.b);
  }
  for (const auto& [node, p] : named) {
    if (node != 0) out += fmt::format("FLAG {} {} {}\n", at(p).x, at(p).y, node);
  }
  out += symbols;
  const Vec title = at({0, layout.top_row - 1});
  out += fmt::format("TEXT {} {} Left {} ;{}\n", title.x, title.y, kTextSize, Ascii(design.title));
  const Vec below = at({0, layout.ground_row + 1});
  out += fmt::format("TEXT {} {} Left {} !.ac dec {} {} {}\n", below.x, below.y, kTextSize,
                     sweep.points_per_decade, SpiceValueText(sweep.start_hz),
                     SpiceValueText(sweep.stop_hz));
  return out;
}

}  // namespace zd
