// The ladder model's names, its low-pass ladders and its network.
#include "filter/ladder_model.h"

namespace zd {
namespace {

constexpr int kGround = 0;
constexpr int kSourceNode = 1;

// The slots of the four-element shapes.
constexpr int kSlotLA = 0;
constexpr int kSlotCA = 1;
constexpr int kSlotLB = 2;
constexpr int kSlotCB = 3;
// The slots of the two-element shapes.
constexpr int kSlotL = 0;
constexpr int kSlotC = 1;

bool IsFourElementShape(ArmShape shape) {
  return shape == ArmShape::kSeriesLCInSeriesWithParallelLC ||
         shape == ArmShape::kSeriesLCInParallelWithParallelLC;
}

// The nodes an arm needs inside itself: one between the L and the C of its
// series resonator, and one more where that resonator meets a parallel one
// in series.
int InnerNodeCount(ArmShape shape) {
  switch (shape) {
    case ArmShape::kSeriesLC:
    case ArmShape::kSeriesLCInParallelWithParallelLC:
      return 1;
    case ArmShape::kSeriesLCInSeriesWithParallelLC:
      return 2;
    default:
      return 0;
  }
}

// Places the arm's elements between node a and node b with the inner
// nodes m1 and m2 (as many as the shape needs).
struct Placed {
  const LadderElement* element;
  int a;
  int b;
};

std::vector<Placed> Place(const LadderArm& arm, int a, int b, int m1, int m2) {
  const auto& e = arm.elements;
  switch (arm.shape) {
    case ArmShape::kInductor:
    case ArmShape::kCapacitor:
      return {{&e[0], a, b}};
    case ArmShape::kSeriesLC:
      return {{&e[kSlotL], a, m1}, {&e[kSlotC], m1, b}};
    case ArmShape::kParallelLC:
      return {{&e[kSlotL], a, b}, {&e[kSlotC], a, b}};
    case ArmShape::kSeriesLCInSeriesWithParallelLC:
      return {
          {&e[kSlotLA], a, m1}, {&e[kSlotCA], m1, m2}, {&e[kSlotLB], m2, b}, {&e[kSlotCB], m2, b}};
    case ArmShape::kSeriesLCInParallelWithParallelLC:
      return {{&e[kSlotLA], a, m1}, {&e[kSlotCA], m1, b}, {&e[kSlotLB], a, b}, {&e[kSlotCB], a, b}};
  }
  return {};
}

}  // namespace

LadderElement MakeLadderElement(ElementKind kind, double value, int k, ArmPart part) {
  LadderElement e;
  e.kind = kind;
  e.value = e.nominal = value;
  e.role = {k, part};
  return e;
}

int ShapeElementCount(ArmShape shape) {
  if (shape == ArmShape::kInductor || shape == ArmShape::kCapacitor) return 1;
  return IsFourElementShape(shape) ? 4 : 2;
}

std::string LadderElementName(ElementKind kind, int k, ArmShape shape, ArmPart part) {
  std::string name = (kind == ElementKind::kCapacitor ? "C" : "L") + std::to_string(k);
  if (IsFourElementShape(shape)) name += part == ArmPart::kSeriesResonator ? "A" : "B";
  return name;
}

void NameLadderElements(Ladder& ladder) {
  for (std::size_t i = 0; i < ladder.arms.size(); ++i) {
    LadderArm& arm = ladder.arms[i];
    for (LadderElement& e : arm.elements) {
      e.name = LadderElementName(e.kind, static_cast<int>(i) + 1, arm.shape, e.role.part);
    }
  }
}

Ladder NormalisedLowPassLadder(const std::vector<double>& g, LadderForm form) {
  const int n = static_cast<int>(g.size()) - 2;
  const bool shunt_first = form == LadderForm::kShuntCapacitorInput;
  Ladder ladder;
  ladder.source_resistance = g[0];
  ladder.load_resistance = shunt_first ? g[n + 1] : 1.0 / g[n + 1];
  for (int k = 1; k <= n; ++k) {
    const bool shunt = (k % 2 == 1) == shunt_first;
    LadderArm arm;
    arm.placement = shunt ? ArmPlacement::kShunt : ArmPlacement::kSeries;
    arm.shape = shunt ? ArmShape::kCapacitor : ArmShape::kInductor;
    arm.elements.push_back(MakeLadderElement(
        shunt ? ElementKind::kCapacitor : ElementKind::kInductor, g[k], k, ArmPart::kWhole));
    ladder.arms.push_back(std::move(arm));
  }
  NameLadderElements(ladder);
  return ladder;
}

Ladder LowPassLadderFromTable(const ElementTable& elements, FilterOrder n, LadderForm form) {
  const int column = ElementColumn(form);
  std::vector<double> values(static_cast<std::size_t>(n) + 2);
  for (int k = 0; k <= n + 1; ++k) values[k] = static_cast<double>(elements[k][column]);
  Ladder ladder = NormalisedLowPassLadder(values, form);
  // The table holds the load itself for both forms.
  ladder.load_resistance = values[n + 1];
  ladder.stored_singles = true;
  return ladder;
}

namespace {

// Walks the chain: the node each arm starts from, and the next free number.
struct ChainWalk {
  int node = kSourceNode;
  int next_free = kSourceNode + 1;
  // The far node of the arm (ground for a shunt arm), its inner nodes
  // taken first.
  int Advance(const LadderArm& arm) {
    next_free += InnerNodeCount(arm.shape);
    if (arm.placement == ArmPlacement::kShunt) return kGround;
    node = next_free++;
    return node;
  }
};

}  // namespace

int ModelOutputNode(const Ladder& ladder) {
  ChainWalk walk;
  for (const LadderArm& arm : ladder.arms) walk.Advance(arm);
  return walk.node;
}

Network BuildModelNetwork(const Ladder& ladder) {
  Network network;
  network.source_node = kSourceNode;
  network.source_resistor = 0;
  network.elements.push_back(
      {"RGEN", ElementKind::kResistor, kSourceNode, kGround, ladder.source_resistance});
  ChainWalk numbering;
  for (const LadderArm& arm : ladder.arms) numbering.Advance(arm);
  int next_loss_node = numbering.next_free;
  ChainWalk walk;
  for (const LadderArm& arm : ladder.arms) {
    const int from = walk.node;
    const int m1 = walk.next_free;
    const int m2 = m1 + 1;
    const int far = walk.Advance(arm);
    for (const Placed& p : Place(arm, from, far, m1, m2)) {
      const LadderElement& e = *p.element;
      const bool lossy = e.loss_ohms != 0.0;
      if (lossy && e.kind == ElementKind::kInductor) {
        const int loss_node = next_loss_node++;
        network.elements.push_back({e.name, e.kind, p.a, loss_node, e.value});
        network.elements.push_back(
            {"R" + e.name, ElementKind::kResistor, loss_node, p.b, e.loss_ohms});
        continue;
      }
      network.elements.push_back({e.name, e.kind, p.a, p.b, e.value});
      if (lossy) {
        network.elements.push_back({"R" + e.name, ElementKind::kResistor, p.a, p.b, e.loss_ohms});
      }
    }
  }
  network.load = network.elements.size();
  network.elements.push_back(
      {"RLOAD", ElementKind::kResistor, walk.node, kGround, ladder.load_resistance});
  return network;
}

}  // namespace zd
