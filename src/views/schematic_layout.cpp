// The grid layout: each arm becomes a tree of series and parallel groups of
// parts, a group measured by its length along the arm and its breadth across
// it, and placed with its branches padded by wire to the longest.
#include "views/schematic_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "deck/netlist_labels_builder.h"
#include "filter/analysis_settings.h"
#include "filter/band_analysis_settings.h"

namespace zd {
namespace {

// The low-pass deck sweeps a fixed number of points a decade.
constexpr int kLowPassPointsPerDecade = 50;
constexpr const char* kSourceName = "IGEN";
constexpr int kGroundNode = 0;
constexpr int kSourceNode = 1;
constexpr float kAnyCutoffHz = 1.0f;

struct Block {
  enum class Kind { kPart, kSeries, kParallel } kind = Kind::kPart;
  const NetworkElement* element = nullptr;
  std::vector<Block> children;
};

Block PartBlock(const NetworkElement* e) { return {Block::Kind::kPart, e, {}}; }
Block Group(Block::Kind kind, std::vector<Block> children) {
  return {kind, nullptr, std::move(children)};
}

int Length(const Block& b) {
  if (b.kind == Block::Kind::kPart) return 1;
  int n = 0;
  for (const Block& c : b.children) {
    n = b.kind == Block::Kind::kSeries ? n + Length(c) : std::max(n, Length(c));
  }
  return n;
}

int Breadth(const Block& b) {
  if (b.kind == Block::Kind::kPart) return 1;
  int n = 0;
  for (const Block& c : b.children) {
    n = b.kind == Block::Kind::kParallel ? n + Breadth(c) : std::max(n, Breadth(c));
  }
  return n;
}

using Elements = std::map<std::string, const NetworkElement*>;

// An element with its loss resistor: in series with an inductor, across a
// capacitor, as the network has them.
Block ElementBlock(const LadderElement& e, const Elements& elements) {
  const Block part = PartBlock(elements.at(e.name));
  if (e.loss_ohms == 0.0) return part;
  const Block loss = PartBlock(elements.at("R" + e.name));
  return Group(e.kind == ElementKind::kInductor ? Block::Kind::kSeries : Block::Kind::kParallel,
               {part, loss});
}

Block ArmBlock(const LadderArm& arm, const Elements& elements) {
  std::vector<Block> p;
  for (const LadderElement& e : arm.elements) p.push_back(ElementBlock(e, elements));
  using K = Block::Kind;
  switch (arm.shape) {
    case ArmShape::kInductor:
    case ArmShape::kCapacitor:
      return p[0];
    case ArmShape::kSeriesLC:
      return Group(K::kSeries, {p[0], p[1]});
    case ArmShape::kParallelLC:
      return Group(K::kParallel, {p[0], p[1]});
    case ArmShape::kSeriesLCInSeriesWithParallelLC:
      return Group(K::kSeries, {p[0], p[1], Group(K::kParallel, {p[2], p[3]})});
    case ArmShape::kSeriesLCInParallelWithParallelLC:
      return Group(K::kParallel, {Group(K::kSeries, {p[0], p[1]}), p[2], p[3]});
  }
  return p[0];
}

PartSymbol SymbolOf(ElementKind kind) {
  switch (kind) {
    case ElementKind::kResistor:
      return PartSymbol::kResistor;
    case ElementKind::kInductor:
      return PartSymbol::kInductor;
    case ElementKind::kCapacitor:
      return PartSymbol::kCapacitor;
  }
  return PartSymbol::kResistor;
}

GridPoint Step(GridPoint p, GridPoint direction, int steps) {
  return {p.x + direction.x * steps, p.y + direction.y * steps};
}

using Edge = std::pair<GridPoint, GridPoint>;  // unit edges, first < second

class Builder {
 public:
  void AddWire(GridPoint from, GridPoint to) {
    const GridPoint d{(to.x > from.x) - (to.x < from.x), (to.y > from.y) - (to.y < from.y)};
    for (GridPoint p = from; !(p == to); p = Step(p, d, 1)) {
      const GridPoint q = Step(p, d, 1);
      edges_.insert({std::min(p, q), std::max(p, q)});
    }
  }

  void AddPart(const NetworkElement& e, GridPoint a, GridPoint b) {
    parts_.push_back({e.name, SymbolOf(e.kind), e.value, a, b, e.node_a, e.node_b});
  }

  void AddPart(PlacedPart part) { parts_.push_back(std::move(part)); }

  // Places the block from p, `length` steps along `along`, its parallel
  // branches stacked `across`.
  void Place(const Block& block, GridPoint p, GridPoint along, GridPoint across, int length) {
    switch (block.kind) {
      case Block::Kind::kPart:
        AddPart(*block.element, p, Step(p, along, 1));
        AddWire(Step(p, along, 1), Step(p, along, length));
        return;
      case Block::Kind::kSeries: {
        GridPoint cursor = p;
        for (const Block& c : block.children) {
          const int n = Length(c);
          Place(c, cursor, along, across, n);
          cursor = Step(cursor, along, n);
        }
        AddWire(cursor, Step(p, along, length));
        return;
      }
      case Block::Kind::kParallel: {
        int offset = 0;
        for (const Block& c : block.children) {
          const GridPoint q = Step(p, across, offset);
          Place(c, q, along, across, length);
          AddWire(p, q);
          AddWire(Step(p, along, length), Step(q, along, length));
          offset += Breadth(c);
        }
        return;
      }
    }
  }

  SchematicLayout Finish(SchematicLayout layout) {
    layout.wires = Runs(layout);
    layout.parts = std::move(parts_);
    return layout;
  }

 private:
  // The unit edges joined into straight runs, broken wherever anything
  // else meets them.
  std::vector<GridWire> Runs(const SchematicLayout& layout) const {
    std::map<GridPoint, int> degree;
    for (const Edge& e : edges_) {
      ++degree[e.first];
      ++degree[e.second];
    }
    std::set<GridPoint> stops = {layout.ground};
    for (const PlacedPart& p : parts_) {
      stops.insert(p.a);
      stops.insert(p.b);
    }
    for (const auto& [point, n] : degree) {
      if (n != 2) stops.insert(point);
    }
    std::set<Edge> left = edges_;
    std::vector<GridWire> wires;
    while (!left.empty()) {
      Edge e = *left.begin();
      left.erase(left.begin());
      const GridPoint d{e.second.x - e.first.x, e.second.y - e.first.y};
      GridPoint end = e.second;
      while (!stops.contains(end)) {
        const Edge next{end, Step(end, d, 1)};
        if (!left.erase(next)) break;
        end = next.second;
      }
      wires.push_back({e.first, end});
    }
    return wires;
  }

  std::set<Edge> edges_;
  std::vector<PlacedPart> parts_;
};

// The design table's low-pass deck lists some parts' nodes the other way
// round from the model's network (RLOAD 0 3): the parts take the deck's
// order, their pins turned with it, so that a drawing names the deck's nodes.
void OrientAsTableDeck(const Ladder& ladder, std::vector<PlacedPart>& parts) {
  constexpr int kShuntNodes = 0, kShuntNames = 1, kSeriesNames = 2, kSeriesNodes = 3;
  const bool shunt_first = ladder.arms.front().placement == ArmPlacement::kShunt;
  const int names = shunt_first ? kShuntNames : kSeriesNames;
  const int nodes = shunt_first ? kShuntNodes : kSeriesNodes;
  NetlistLabels labels;
  const auto n = static_cast<FilterOrder>(ladder.arms.size());
  BuildNetlistLabels(n, labels);
  std::map<std::string, std::pair<int, int>> deck;
  for (int k = 0; k <= n + 1; ++k) {
    int a = 0, b = 0;
    if (std::sscanf(labels[k][nodes].c_str(), "%d %d", &a, &b) == 2) {
      std::string name = labels[k][names];
      name.erase(name.find_last_not_of(' ') + 1);
      name.erase(0, name.find_first_not_of(' '));
      deck[name] = {a, b};
    }
  }
  for (PlacedPart& p : parts) {
    const auto it = deck.find(p.name);
    if (it != deck.end() && it->second == std::pair{p.node_b, p.node_a}) {
      std::swap(p.a, p.b);
      std::swap(p.node_a, p.node_b);
    }
  }
}

}  // namespace

SchematicLayout LayOutLadder(const Ladder& ladder) {
  return LayOutLadderRange(ladder, {0, ladder.arms.size()});
}

SchematicLayout LayOutLadderRange(const Ladder& ladder, LayoutRange range) {
  const Network network = BuildModelNetwork(ladder);
  Elements elements;
  for (const NetworkElement& e : network.elements) elements[e.name] = &e;
  std::vector<Block> blocks;
  SchematicLayout layout;
  int ground_row = 1;
  for (std::size_t i = range.first_arm; i < range.end_arm; ++i) {
    blocks.push_back(ArmBlock(ladder.arms[i], elements));
    if (ladder.arms[i].placement == ArmPlacement::kShunt) {
      ground_row = std::max(ground_row, Length(blocks.back()));
    } else {
      layout.top_row = std::min(layout.top_row, 1 - Breadth(blocks.back()));
    }
  }
  layout.ground_row = ground_row;
  layout.ground = {0, ground_row};
  constexpr GridPoint kRight{1, 0};
  constexpr GridPoint kDown{0, 1};
  constexpr GridPoint kUp{0, -1};
  Builder builder;
  int x = 0;
  // A shunt part on the rail at column x, padded down to the ground rail.
  const auto shunt = [&](const Block& block) {
    builder.Place(block, {x, 0}, kDown, kRight, ground_row);
    const int breadth = Breadth(block);
    builder.AddWire({x, 0}, {x + breadth, 0});
    x += breadth;
  };
  if (range.first_arm == 0) {
    // The drive depends on the source resistance alone.
    const float current =
        DeriveAnalysisSettings(static_cast<float>(ladder.source_resistance), kAnyCutoffHz)
            .source_current;
    // The drive as the deck's card prints it, to five digits.
    const double drive = std::strtod(fmt::format("{:.4e}", current).c_str(), nullptr);
    builder.AddPart(
        {kSourceName, PartSymbol::kCurrentSource, drive, {x, 1}, {x, 0}, kGroundNode, kSourceNode});
    builder.AddWire({x, 1}, {x, ground_row});
    builder.AddWire({x, 0}, {x + 1, 0});
    ++x;
    shunt(PartBlock(&network.elements[network.source_resistor]));
  }
  layout.rail_start = {0, 0};
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& block = blocks[i];
    if (ladder.arms[range.first_arm + i].placement == ArmPlacement::kShunt) {
      shunt(block);
    } else {
      const int length = Length(block);
      builder.Place(block, {x, 0}, kRight, kUp, length);
      x += length;
    }
  }
  layout.rail_end = {x, 0};
  if (range.end_arm == ladder.arms.size()) {
    builder.Place(PartBlock(&network.elements[network.load]), {x, 0}, kDown, kRight, ground_row);
  }
  layout.width = x;
  builder.AddWire({0, ground_row}, {x, ground_row});
  layout = builder.Finish(std::move(layout));
  if (ladder.stored_singles && !ladder.arms.empty()) OrientAsTableDeck(ladder, layout.parts);
  return layout;
}

SchematicSweep DeriveSchematicSweep(double source_ohms, const FilterBand& band) {
  const float rs = static_cast<float>(source_ohms);
  if (band.kind == BandKind::kLowPass) {
    const AnalysisSettings s = DeriveAnalysisSettings(rs, static_cast<float>(band.cutoff_hz));
    return {s.source_current, kLowPassPointsPerDecade, s.ac_start, s.ac_stop};
  }
  const BandAnalysisSettings s = DeriveBandAnalysisSettings(rs, band);
  return {s.cards.source_current, s.ac_points_per_decade, s.cards.ac_start, s.cards.ac_stop};
}

std::vector<GridPoint> JunctionPoints(const SchematicLayout& layout) {
  std::map<GridPoint, int> ways;
  for (const GridWire& w : layout.wires) {
    ++ways[w.a];
    ++ways[w.b];
  }
  for (const PlacedPart& p : layout.parts) {
    ++ways[p.a];
    ++ways[p.b];
  }
  ++ways[layout.ground];
  std::vector<GridPoint> points;
  for (const auto& [point, n] : ways) {
    if (n > 2) points.push_back(point);
  }
  return points;
}

}  // namespace zd
