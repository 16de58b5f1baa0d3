// Readers of the files a design is handed on as, written from the file
// formats (not from the writers): the deck's netlist from its text, the
// drawing of a KiCad or LTspice schematic, and the check that a drawing's
// parts, wires, labels and ground symbols make that netlist, connections by
// coordinates only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zd::testing {

// ---- The deck, read from its text --------------------------------------

struct DeckPart {
  int node_a = 0;
  int node_b = 0;
  double value = 0.0;
};
using Netlist = std::map<std::string, DeckPart>;

inline std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> t;
  for (std::string s; in >> s;) t.push_back(s);
  return t;
}

// Element lines are indented; the source card gives IGEN and its AC drive.
inline Netlist ReadDeck(const std::string& deck) {
  Netlist netlist;
  std::istringstream in(deck);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> t = Tokens(line);
    if (t.empty()) continue;
    if (t[0] == "IGEN") {
      netlist["IGEN"] = {std::stoi(t[1]), std::stoi(t[2]), std::strtod(t[4].c_str(), nullptr)};
    } else if (line[0] == ' ' && t.size() >= 4) {
      netlist[t[0]] = {std::stoi(t[1]), std::stoi(t[2]), std::strtod(t[3].c_str(), nullptr)};
    }
  }
  return netlist;
}

// A SPICE number with its scale suffix: 15.9u, 2.2Meg, 50, 1e-9. The suffix
// becomes a decimal exponent, so that every digit written is read exactly.
inline double SpiceNumber(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  const std::string number(text.c_str(), static_cast<std::size_t>(end - text.c_str()));
  std::string suffix(end);
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::map<std::string, int> kScale = {{"f", -15}, {"p", -12}, {"n", -9},  {"u", -6},
                                                    {"m", -3},  {"k", 3},   {"meg", 6}, {"g", 9},
                                                    {"t", 12},  {"", 0}};
  EXPECT_TRUE(kScale.contains(suffix)) << text;
  if (!kScale.contains(suffix)) return 0.0;
  return std::strtod((number + "e" + std::to_string(kScale.at(suffix))).c_str(), nullptr);
}

// ---- Connectivity by coordinates ---------------------------------------

struct Point {
  long long x;
  long long y;
  auto operator<=>(const Point&) const = default;
};

// Coordinates to a thousandth of the drawing's unit.
inline Point At(double x, double y) { return {std::llround(x * 1000), std::llround(y * 1000)}; }

struct ReadPart {
  std::string name;
  double value = 0.0;
  Point pin_a;  // pin a: SPICE's first node
  Point pin_b;
};

struct Drawing {
  std::vector<std::pair<Point, Point>> wires;
  std::vector<ReadPart> parts;
  std::vector<std::pair<std::string, Point>> labels;  // "0" for ground
};

class Nets {
 public:
  int Find(Point p) {
    if (!parent_.contains(p)) parent_[p] = p;
    while (!(parent_[p] == p)) p = parent_[p] = parent_[parent_[p]];
    return Index(p);
  }
  void Join(Point a, Point b) {
    Find(a);
    Find(b);
    Point ra = Root(a), rb = Root(b);
    if (!(ra == rb)) parent_[ra] = rb;
  }

 private:
  Point Root(Point p) {
    while (!(parent_[p] == p)) p = parent_[p];
    return p;
  }
  int Index(Point root) {
    auto [it, fresh] = index_.emplace(root, static_cast<int>(index_.size()));
    return it->second;
  }
  std::map<Point, Point> parent_;
  std::map<Point, int> index_;
};

inline bool StrictlyInside(Point p, const std::pair<Point, Point>& w) {
  const auto [a, b] = w;
  if (p == a || p == b) return false;
  if (a.x == b.x) return p.x == a.x && p.y > std::min(a.y, b.y) && p.y < std::max(a.y, b.y);
  if (a.y == b.y) return p.y == a.y && p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x);
  ADD_FAILURE() << "a wire that is not straight";
  return false;
}

// The deck node each pin reaches, from the drawing alone: nets from the
// wires, a net's node from its label, or, for a net no label names, the node
// the deck gives the pins on it (the same for all of them).
inline void ExpectDeckNetlist(const Drawing& d, const Netlist& deck, double tolerance) {
  std::vector<Point> ends;
  for (const auto& w : d.wires) ends.insert(ends.end(), {w.first, w.second});
  for (const ReadPart& p : d.parts) ends.insert(ends.end(), {p.pin_a, p.pin_b});
  for (const auto& l : d.labels) ends.push_back(l.second);
  for (const Point& p : ends) {
    for (const auto& w : d.wires) {
      EXPECT_FALSE(StrictlyInside(p, w))
          << "a connection in the middle of a wire at " << p.x << "," << p.y;
    }
  }
  Nets nets;
  for (const auto& w : d.wires) nets.Join(w.first, w.second);
  std::map<int, std::string> named;
  for (const auto& [name, p] : d.labels) {
    const int net = nets.Find(p);
    if (named.contains(net)) {
      EXPECT_EQ(named[net], name) << "two names on one net";
    }
    named[net] = name;
  }
  std::map<int, int> node_of_net;
  std::map<int, int> net_of_node;
  std::set<std::string> seen;
  for (const ReadPart& part : d.parts) {
    SCOPED_TRACE(part.name);
    ASSERT_TRUE(deck.contains(part.name)) << "not in the deck";
    EXPECT_TRUE(seen.insert(part.name).second) << "drawn twice";
    const DeckPart& want = deck.at(part.name);
    if (tolerance == 0.0) {
      EXPECT_EQ(part.value, want.value);
    } else {
      EXPECT_NEAR(part.value, want.value, std::abs(want.value) * tolerance);
    }
    const int na = nets.Find(part.pin_a);
    const int nb = nets.Find(part.pin_b);
    // Resistors, inductors and capacitors may be drawn either way round.
    const bool straight = node_of_net.contains(na)
                              ? node_of_net[na] == want.node_a
                              : !node_of_net.contains(nb) || node_of_net[nb] == want.node_b;
    const bool source = part.name == "IGEN";
    const int node_a = straight || source ? want.node_a : want.node_b;
    const int node_b = straight || source ? want.node_b : want.node_a;
    for (const auto& [net, node] : {std::pair{na, node_a}, std::pair{nb, node_b}}) {
      if (node_of_net.contains(net)) {
        EXPECT_EQ(node_of_net[net], node);
      }
      if (net_of_node.contains(node)) {
        EXPECT_EQ(net_of_node[node], net) << "node " << node << " split";
      }
      node_of_net[net] = node;
      net_of_node[node] = net;
      if (named.contains(net)) {
        EXPECT_EQ(named[net], std::to_string(node));
      }
    }
  }
  EXPECT_EQ(seen.size(), deck.size()) << "parts of the deck missing from the drawing";
  bool ground_named = false;
  for (const auto& [net, name] : named) ground_named |= name == "0";
  EXPECT_TRUE(ground_named) << "no ground symbol";
}

// ---- KiCad --------------------------------------------------------------

struct Sexp {
  std::string atom;  // a list when empty and items is used
  std::vector<Sexp> items;
  bool IsList() const { return atom.empty(); }
  const std::string& Head() const { return items.at(0).atom; }
  std::vector<const Sexp*> All(const std::string& head) const {
    std::vector<const Sexp*> found;
    for (const Sexp& s : items) {
      if (s.IsList() && !s.items.empty() && s.Head() == head) found.push_back(&s);
    }
    return found;
  }
  const Sexp& One(const std::string& head) const {
    const auto found = All(head);
    if (found.empty()) throw std::runtime_error("no (" + head + ")");
    return *found.front();
  }
  double Number(std::size_t i) const { return std::stod(items.at(i).atom); }
};

inline Sexp ParseSexp(const std::string& text, std::size_t& at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (text.at(at) == '(') {
    Sexp list;
    ++at;
    while (true) {
      while (std::isspace(static_cast<unsigned char>(text.at(at)))) ++at;
      if (text[at] == ')') {
        ++at;
        return list;
      }
      list.items.push_back(ParseSexp(text, at));
    }
  }
  Sexp atom;
  if (text[at] == '"') {
    ++at;
    atom.atom = "\"";  // a string keeps its quote mark, so "" is not a list
    for (; text.at(at) != '"'; ++at) {
      if (text[at] == '\\') ++at;
      atom.atom += text[at];
    }
    ++at;
    atom.atom.erase(0, 1);
    if (atom.atom.empty()) atom.atom = "\"\"";
    return atom;
  }
  while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) &&
         text[at] != '(' && text[at] != ')') {
    atom.atom += text[at++];
  }
  return atom;
}

inline Sexp ParseSexp(const std::string& text) {
  std::size_t at = 0;
  Sexp s = ParseSexp(text, at);
  while (at < text.size()) EXPECT_TRUE(std::isspace(static_cast<unsigned char>(text[at++])));
  return s;
}

inline std::string Property(const Sexp& symbol, const std::string& name) {
  for (const Sexp* p : symbol.All("property")) {
    if (p->items.at(1).atom == name) return p->items.at(2).atom;
  }
  return "";
}

inline bool OnGrid(double mm) {
  constexpr double kGrid = 1.27;
  return std::abs(mm / kGrid - std::round(mm / kGrid)) < 1e-6;
}

struct Box {
  double x0, y0, x1, y1;
};

inline bool Overlap(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// A symbol's body: between its pins less the pins' lines (`lead` at each
// end), and `half_width` either side of the line between them.
inline Box BodyBox(Point a, Point b, double half_width, double lead) {
  const double hw = half_width * 1000, in = lead * 1000;
  const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return a.x == b.x ? Box{x0 - hw, y0 + in, x1 + hw, y1 - in}
                    : Box{x0 + in, y0 - hw, x1 - in, y1 + hw};
}

inline void ExpectNoOverlaps(const Drawing& d, double half_width, double lead) {
  for (std::size_t i = 0; i < d.parts.size(); ++i) {
    for (std::size_t j = i + 1; j < d.parts.size(); ++j) {
      EXPECT_FALSE(Overlap(BodyBox(d.parts[i].pin_a, d.parts[i].pin_b, half_width, lead),
                           BodyBox(d.parts[j].pin_a, d.parts[j].pin_b, half_width, lead)))
          << d.parts[i].name << " and " << d.parts[j].name << " overlap";
    }
  }
}

struct KicadRead {
  Drawing drawing;
  std::map<std::string, std::string> fields;  // "IGEN.Spice_Model" and the like
  std::vector<std::string> directives;
};

inline KicadRead ReadKicad(const std::string& text) {
  const Sexp root = ParseSexp(text);
  KicadRead r;
  EXPECT_EQ(root.Head(), "kicad_sch");
  EXPECT_EQ(root.One("version").items.at(1).atom, "20211123");
  // Pins of the embedded symbols, in the library's frame (y up).
  std::map<std::string, std::map<std::string, std::pair<double, double>>> pins;
  for (const Sexp* lib : root.One("lib_symbols").All("symbol")) {
    for (const Sexp* unit : lib->All("symbol")) {
      for (const Sexp* pin : unit->All("pin")) {
        const Sexp& at = pin->One("at");
        pins[lib->items.at(1).atom][pin->One("number").items.at(1).atom] = {at.Number(1),
                                                                            at.Number(2)};
      }
    }
  }
  for (const Sexp* w : root.All("wire")) {
    const auto xy = w->One("pts").All("xy");
    EXPECT_TRUE(OnGrid(xy[0]->Number(1)) && OnGrid(xy[0]->Number(2)) && OnGrid(xy[1]->Number(1)) &&
                OnGrid(xy[1]->Number(2)));
    r.drawing.wires.push_back(
        {At(xy[0]->Number(1), xy[0]->Number(2)), At(xy[1]->Number(1), xy[1]->Number(2))});
  }
  for (const Sexp* l : root.All("label")) {
    const Sexp& at = l->One("at");
    EXPECT_TRUE(OnGrid(at.Number(1)) && OnGrid(at.Number(2)));
    r.drawing.labels.push_back({l->items.at(1).atom, At(at.Number(1), at.Number(2))});
  }
  for (const Sexp* t : root.All("text")) r.directives.push_back(t->items.at(1).atom);
  for (const Sexp* s : root.All("symbol")) {
    const std::string lib = s->One("lib_id").items.at(1).atom;
    const Sexp& at = s->One("at");
    const double x = at.Number(1), y = at.Number(2);
    EXPECT_TRUE(OnGrid(x) && OnGrid(y)) << lib;
    const double angle = at.Number(3) * std::numbers::pi / 180.0;
    // The library's y is up, the sheet's down; the symbol turns by its angle.
    const auto place = [&](std::pair<double, double> p) {
      const double px = p.first, py = -p.second;
      return At(x + px * std::cos(angle) + py * std::sin(angle),
                y - px * std::sin(angle) + py * std::cos(angle));
    };
    EXPECT_TRUE(pins.contains(lib)) << lib << " is not embedded";
    const std::string ref = Property(*s, "Reference");
    if (pins[lib].size() == 1) {
      if (Property(*s, "Value") == "GND") r.drawing.labels.push_back({"0", place(pins[lib]["1"])});
      continue;
    }
    for (const Sexp* p : s->All("property")) {
      r.fields[ref + "." + p->items.at(1).atom] = p->items.at(2).atom;
    }
    const std::string value = Property(*s, "Value");
    ReadPart part{ref, 0.0, place(pins[lib]["1"]), place(pins[lib]["2"])};
    if (ref == "IGEN") {
      const std::string model = Property(*s, "Spice_Model");
      const std::size_t ac = model.find("ac ");
      EXPECT_NE(ac, std::string::npos) << model;
      part.value = SpiceNumber(model.substr(ac + 3));
    } else {
      part.value = SpiceNumber(value);
    }
    r.drawing.parts.push_back(part);
  }
  return r;
}

// ---- LTspice ------------------------------------------------------------

struct LtspiceRead {
  Drawing drawing;
  std::vector<std::string> directives;
};

// The pins of LTspice's res, cap, ind and current symbols, and its turns.
inline std::pair<Point, Point> LtspicePins(const std::string& symbol, long long x, long long y,
                                           const std::string& turn) {
  static const std::map<std::string, std::pair<std::pair<int, int>, std::pair<int, int>>> kPins = {
      {"res", {{16, 16}, {16, 96}}},
      {"ind", {{16, 16}, {16, 96}}},
      {"cap", {{16, 0}, {16, 64}}},
      {"current", {{0, 0}, {0, 80}}}};
  const auto turned = [&](std::pair<int, int> p) {
    auto [px, py] = p;
    if (turn == "R90") return Point{(x - py) * 1000, (y + px) * 1000};
    if (turn == "R180") return Point{(x - px) * 1000, (y - py) * 1000};
    if (turn == "R270") return Point{(x + py) * 1000, (y - px) * 1000};
    EXPECT_EQ(turn, "R0");
    return Point{(x + px) * 1000, (y + py) * 1000};
  };
  EXPECT_TRUE(kPins.contains(symbol)) << symbol;
  const auto& p = kPins.at(symbol);
  return {turned(p.first), turned(p.second)};
}

inline LtspiceRead ReadLtspice(const std::string& text) {
  LtspiceRead r;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "Version 4");
  constexpr long long kGrid = 16;
  for (unsigned char c : text) EXPECT_LT(c, 0x80) << "not ASCII";
  while (std::getline(in, line)) {
    const std::vector<std::string> t = Tokens(line);
    if (t[0] == "WIRE") {
      const long long x1 = std::stoll(t[1]), y1 = std::stoll(t[2]), x2 = std::stoll(t[3]),
                      y2 = std::stoll(t[4]);
      for (long long v : {x1, y1, x2, y2}) EXPECT_EQ(v % kGrid, 0) << line;
      r.drawing.wires.push_back({Point{x1 * 1000, y1 * 1000}, Point{x2 * 1000, y2 * 1000}});
    } else if (t[0] == "FLAG") {
      r.drawing.labels.push_back({t[3], Point{std::stoll(t[1]) * 1000, std::stoll(t[2]) * 1000}});
    } else if (t[0] == "SYMBOL") {
      EXPECT_EQ(std::stoll(t[2]) % kGrid, 0) << line;
      EXPECT_EQ(std::stoll(t[3]) % kGrid, 0) << line;
      const auto [a, b] = LtspicePins(t[1], std::stoll(t[2]), std::stoll(t[3]), t[4]);
      r.drawing.parts.push_back({"", 0.0, a, b});
    } else if (t[0] == "SYMATTR" && t[1] == "InstName") {
      r.drawing.parts.back().name = t[2];
    } else if (t[0] == "SYMATTR" && t[1] == "Value") {
      r.drawing.parts.back().value = SpiceNumber(t.back());
      if (t.size() > 3) {
        EXPECT_EQ(t[2], "AC") << line;
      }
    } else if (t[0] == "TEXT" && t[5].starts_with('!')) {
      r.directives.push_back(line.substr(line.find('!') + 1));
    }
  }
  return r;
}

}  // namespace zd::testing
