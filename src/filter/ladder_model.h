// One model of a passive LC ladder for every band: the source resistance, a
// chain of arms from the source to the load, and the load resistance. An arm
// is a series arm (between two nodes of the chain) or a shunt arm (from a node
// of the chain to ground), and its two-terminal is made of inductors and
// capacitors in one of a few shapes. Prototypes, band transforms, the chain
// analysis, the realised parts and the decks all work on this model.
#pragma once

#include <string>
#include <vector>

#include "filter/design_data.h"
#include "filter/network.h"

namespace zd {

enum class ArmPlacement { kSeries, kShunt };

// The two-terminal of an arm. The elements of an arm are kept in the order
// given here: an L before its C, the series resonator before the parallel
// one. A band-pass or band-stop transform turns each element of a
// low-pass arm into a resonator, so the two-element arms of an elliptic
// prototype (its traps) become the four-element shapes.
enum class ArmShape {
  kInductor,                          // L
  kCapacitor,                         // C
  kSeriesLC,                          // L and C in series
  kParallelLC,                        // L and C in parallel
  kSeriesLCInSeriesWithParallelLC,    // (LA and CA in series) in series with (LB || CB)
  kSeriesLCInParallelWithParallelLC,  // (LA and CA in series) in parallel with (LB || CB)
};

// Which part of its arm an element is.
enum class ArmPart {
  kWhole,              // the arm's only element
  kSeriesResonator,    // an L or C of a series LC
  kParallelResonator,  // an L or C of a parallel LC
};

// Where an element came from: the prototype element g(k) its arm was made
// of (the arm's position k, 1 .. n from the source) and its part of the arm.
struct ElementRole {
  int prototype_element = 0;
  ArmPart part = ArmPart::kWhole;
  bool operator==(const ElementRole&) const = default;
};

struct LadderElement {
  ElementKind kind = ElementKind::kInductor;  // an inductor or a capacitor
  double value = 0.0;                         // henries or farads
  ElementRole role;
  std::string name;  // as in a deck: "C1", "L2", "L2A", ...
  // A part as bought: the computed value it replaces (equal to value unless
  // a standard value was taken) and the resistance of its loss (0:
  // lossless), in series with an inductor, in parallel with a capacitor.
  double nominal = 0.0;
  bool standard = false;
  double loss_ohms = 0.0;
};

struct LadderArm {
  ArmPlacement placement = ArmPlacement::kShunt;
  ArmShape shape = ArmShape::kCapacitor;
  std::vector<LadderElement> elements;
};

// Values in ohms, henries and farads, or normalised (1 ohm, 1 rad/s).
struct Ladder {
  double source_resistance = 1.0;
  std::vector<LadderArm> arms;  // from the source to the load
  double load_resistance = 1.0;
  // The values are the stored singles of a design's element table: the
  // parts derived from them are rounded to singles the same way.
  bool stored_singles = false;
};

// A computed element of arm k (nominal and value alike), not yet named.
LadderElement MakeLadderElement(ElementKind kind, double value, int k, ArmPart part);

// How many elements an arm of the shape holds (1, 2 or 4).
int ShapeElementCount(ArmShape shape);

// The deck name of an element of arm k (1-based) of the shape: "L3", "C3",
// and for the four-element shapes "L3A", "C3A" (the series resonator),
// "L3B", "C3B" (the parallel one).
std::string LadderElementName(ElementKind kind, int k, ArmShape shape, ArmPart part);

// Gives every element of every arm its name from its arm's position.
void NameLadderElements(Ladder& ladder);

// The normalised low-pass ladder of g(0) .. g(n+1) (g.size() == n + 2):
// arm k a shunt C or a series L of g(k), the first arm shunt or series by
// the form. As in the design's element table, g(n+1) is the load of the
// shunt-first ladder and its reciprocal that of the series-first one.
Ladder NormalisedLowPassLadder(const std::vector<double>& g, LadderForm form);

// The low-pass ladder of one form of a design's element table, rows 0 ..
// n+1: the stored singles widened to double, so that the network and the
// deck of the model are those of the table.
Ladder LowPassLadderFromTable(const ElementTable& elements, FilterOrder n, LadderForm form);

// The network the nodal analysis solves and the deck lists: RGEN from node 1
// to ground, the elements of the arms with nodes numbered along the ladder
// (the nodes inside an arm before the arm's far node), each lossy part
// followed by its loss resistor ("R" and the part's name; an inductor's on a
// node of its own, these nodes after the output node in the order of the
// parts), and RLOAD from the output node to ground.
Network BuildModelNetwork(const Ladder& ladder);

// The output node of BuildModelNetwork.
int ModelOutputNode(const Ladder& ladder);

}  // namespace zd
