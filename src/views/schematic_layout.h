// The drawing of a ladder on a grid of whole steps, shared by every writer
// that hands a design on: the current source and RGEN at the left, series
// arms along the signal rail (their parallel branches stacked above it), shunt
// arms hanging from it down to the ground rail (their parallel branches side
// by side to the right), RLOAD at the right. Each part spans one step between
// two grid points; wires run along grid lines and meet only at their ends, so
// a point joins what ends on it and nothing passes through a pin.
#pragma once

#include <string>
#include <vector>

#include "filter/filter_band.h"
#include "filter/ladder_model.h"

namespace zd {

// What a writer is handed: the ladder as it is to be built, the design's
// line for the title, and the band its AC sweep spans.
struct SchematicDesign {
  const Ladder* ladder = nullptr;
  std::string title;
  FilterBand band;
};

struct GridPoint {
  int x = 0;
  int y = 0;  // down the page
  bool operator==(const GridPoint&) const = default;
  auto operator<=>(const GridPoint&) const = default;
};

enum class PartSymbol { kResistor, kInductor, kCapacitor, kCurrentSource };

struct PlacedPart {
  std::string name;  // as in the deck
  PartSymbol symbol = PartSymbol::kResistor;
  double value = 0.0;  // ohms, henries, farads; amperes of the source's AC drive
  // The pins: a on node_a, b on node_b. They are one step apart, the part
  // horizontal when they share a row. The source's a is its positive node
  // in SPICE's sense (ground): its current flows out of b into node 1.
  GridPoint a;
  GridPoint b;
  int node_a = 0;
  int node_b = 0;
  bool Horizontal() const { return a.y == b.y; }
};

// Straight, from a to b with a before b (left to right or top to bottom).
struct GridWire {
  GridPoint a;
  GridPoint b;
};

struct SchematicLayout {
  std::vector<PlacedPart> parts;
  std::vector<GridWire> wires;
  GridPoint ground;  // where the ground symbol stands, on the ground rail
  int ground_row = 1;
  int top_row = 0;  // the highest row a branch of a series arm reaches (0 or less)
  int width = 0;    // the rightmost grid column used
  // The point of the signal rail where the drawing ends (the load's node),
  // and where it starts (the source's node, or the first arm's).
  GridPoint rail_start;
  GridPoint rail_end;
};

// Which part of the ladder a layout draws: arms [first_arm, end_arm), the
// source and RGEN before them when first_arm is 0 and RLOAD after them when
// end_arm is the last. The nodes are those of the whole ladder's network.
struct LayoutRange {
  std::size_t first_arm = 0;
  std::size_t end_arm = 0;
};

SchematicLayout LayOutLadder(const Ladder& ladder);
SchematicLayout LayOutLadderRange(const Ladder& ladder, LayoutRange range);

// The AC drive of the deck's current source and its sweep, as the deck has them.
struct SchematicSweep {
  double source_current = 0.0;  // amperes
  int points_per_decade = 0;
  double start_hz = 0.0;
  double stop_hz = 0.0;
};
SchematicSweep DeriveSchematicSweep(double source_ohms, const FilterBand& band);

// The points where wire ends, pins and the ground symbol meet more than two
// ways (where a drawing puts a junction dot).
std::vector<GridPoint> JunctionPoints(const SchematicLayout& layout);

}  // namespace zd
