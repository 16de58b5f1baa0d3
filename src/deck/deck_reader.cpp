// The deck reader: lines into cards, cards into elements, names into nodes.
#include "deck/deck_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "deck/spice_value.h"
#include "filter/elimination_cost.h"
#include "filter/network_connectivity.h"
#include "filter/nodal_system.h"
#include "filter/value_spread.h"
#include "text/letter_case.h"

namespace zd {
namespace {

constexpr int kGround = 0;
constexpr std::array<std::string_view, 2> kGroundNames = {"0", "gnd"};
// Dot cards that bring in circuit text of their own: passing over them
// would analyse a different circuit from the one the deck describes.
constexpr std::array<std::string_view, 5> kRefusedDotCards = {".SUBCKT", ".ENDS", ".INCLUDE",
                                                              ".INC", ".LIB"};
constexpr std::string_view kEndCard = ".END";
constexpr std::string_view kAcCard = ".AC";
constexpr std::string_view kCutoffMark = "Cutoff :";
constexpr std::size_t kElementFields = 4;  // name, two nodes, value
constexpr std::size_t kSourceFields = 3;   // name, two nodes, then anything
constexpr std::size_t kAcFields = 5;       // .AC, spacing, points, start, stop
// A refusal names this many floating nodes and counts the rest.
constexpr std::size_t kNamedFloatingNodes = 8;

struct Card {
  int line;
  std::string text;
};

struct PendingElement {
  int line;
  NetworkElement element;
  std::string node_a;
  std::string node_b;
};

struct PendingSource {
  int line;
  std::string name;
  std::string node_a;
  std::string node_b;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == ','; }

std::vector<std::string> Fields(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) fields.emplace_back(text.substr(start, i - start));
  }
  return fields;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// LF, CR LF and a CR alone each end a line: a deck may come from any
// system, and the deck viewer ends a line at a CR too.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

// SPICE's comments at the end of a card: from ';', or from '$' after a
// blank.
std::string_view WithoutInlineComment(std::string_view line) {
  std::size_t end = line.find(';');
  for (std::size_t i = 1; i < line.size() && i < end; ++i) {
    if (line[i] == '$' && IsBlank(line[i - 1])) end = i;
  }
  return Trimmed(line.substr(0, std::min(end, line.size())));
}

std::optional<double> CutoffFromComment(std::string_view comment) {
  const std::size_t mark = comment.find(kCutoffMark);
  if (mark == std::string_view::npos) return std::nullopt;
  const std::vector<std::string> fields = Fields(comment.substr(mark + kCutoffMark.size()));
  if (fields.size() < 2 || fields[1] != "Hz") return std::nullopt;
  const std::optional<double> value = ParseSpiceValue(fields[0]);
  if (!value || !(*value > 0.0) || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool IsGround(std::string_view node) {
  return std::any_of(kGroundNames.begin(), kGroundNames.end(),
                     [&](std::string_view g) { return EqualIgnoringCase(node, g); });
}

bool IsNumber(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Node names to consecutive numbers from 1: numeric names in the order of
// their numbers (so a ladder numbered along its length stays banded), then
// other names in the order they first appear. Names are looked up by hash,
// so a deck of many nodes is numbered in time in proportion to its size.
class NodeNumbering {
 public:
  void Add(const std::string& name) {
    if (IsGround(name)) return;
    std::string key = Lower(name);
    if (numbers_.emplace(key, 0).second) names_.push_back(std::move(key));
  }
  void Settle() {
    std::stable_sort(names_.begin(), names_.end(), [](const std::string& a, const std::string& b) {
      if (IsNumber(a) != IsNumber(b)) return IsNumber(a);
      if (!IsNumber(a)) return false;
      const std::string_view da = TrimZeros(a), db = TrimZeros(b);
      return da.size() != db.size() ? da.size() < db.size() : da < db;
    });
    for (std::size_t i = 0; i < names_.size(); ++i) numbers_[names_[i]] = static_cast<int>(i) + 1;
  }
  int Of(const std::string& name) const {
    if (IsGround(name)) return kGround;
    return numbers_.at(Lower(name));
  }
  int Count() const { return static_cast<int>(names_.size()); }
  // As the deck first spelled it, in lower case.
  const std::string& NameOf(int number) const { return names_[number - 1]; }

 private:
  static std::string_view TrimZeros(std::string_view s) {
    while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
    return s;
  }
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> numbers_;
};

DeckRefusal Refuse(int line, std::string reason) { return {line, std::move(reason)}; }

std::optional<DeckRefusal> ReadAcCard(const Card& card, std::optional<AcSweepCard>& ac) {
  const std::vector<std::string> f = Fields(card.text);
  const DeckRefusal broken = Refuse(
      card.line, "the .AC card needs DEC, OCT or LIN, a number of points and two frequencies");
  if (f.size() != kAcFields) return broken;
  AcSweepCard sweep;
  if (EqualIgnoringCase(f[1], "DEC")) {
    sweep.spacing = AcSweepCard::Spacing::kDecade;
  } else if (EqualIgnoringCase(f[1], "OCT")) {
    sweep.spacing = AcSweepCard::Spacing::kOctave;
  } else if (EqualIgnoringCase(f[1], "LIN")) {
    sweep.spacing = AcSweepCard::Spacing::kLinear;
  } else {
    return broken;
  }
  const auto [end, error] = std::from_chars(f[2].data(), f[2].data() + f[2].size(), sweep.points);
  const std::optional<double> start = ParseSpiceValue(f[3]);
  const std::optional<double> stop = ParseSpiceValue(f[4]);
  if (error != std::errc() || end != f[2].data() + f[2].size() || sweep.points < 1 || !start ||
      !stop || !(*start > 0.0) || !(*stop >= *start) || !std::isfinite(*stop)) {
    return broken;
  }
  sweep.start_hz = *start;
  sweep.stop_hz = *stop;
  ac = sweep;
  return std::nullopt;
}

// Whether the digits of a value before its exponent are other than zeros.
bool HasNonzeroDigit(std::string_view value) {
  for (char c : value) {
    if (c == 'e' || c == 'E' || std::isalpha(static_cast<unsigned char>(c))) break;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

// The elements read so far and the line each name was defined on, by its
// name in lower case: SPICE reads names in any case and takes each once.
struct ElementsRead {
  std::vector<PendingElement> elements;
  std::unordered_map<std::string, int> line_of_name;
};

std::optional<DeckRefusal> ReadElement(const Card& card, ElementKind kind, ElementsRead& read) {
  const std::vector<std::string> f = Fields(card.text);
  if (f.size() < kElementFields) {
    return Refuse(card.line, f[0] + " needs two nodes and a value");
  }
  if (f.size() > kElementFields) {
    return Refuse(card.line, f[0] + " has more than two nodes and a value: \"" + f[4] + "\"");
  }
  const std::optional<double> value = ParseSpiceValue(f[3]);
  if (!value) {
    return Refuse(card.line, f[0] + " has a value that is not a number: \"" + f[3] + "\"");
  }
  if (*value == std::numeric_limits<double>::infinity()) {
    return Refuse(card.line, f[0] + " has a value too large to be read: \"" + f[3] +
                                 "\" (the largest is about 1.8e308)");
  }
  // The smallest values a double holds have no finite reciprocal, and
  // those below them read as zero.
  if (*value >= 0.0 && !(1.0 / *value < std::numeric_limits<double>::infinity()) &&
      HasNonzeroDigit(f[3])) {
    return Refuse(card.line, f[0] + " has a value too small to be read: \"" + f[3] +
                                 "\" (the smallest is about 5.6e-309)");
  }
  if (!(*value > 0.0) || !std::isfinite(*value)) {
    return Refuse(card.line, f[0] + " has a value that is not above zero: \"" + f[3] + "\"");
  }
  const auto [defined, fresh] = read.line_of_name.emplace(Lower(f[0]), card.line);
  if (!fresh) {
    return Refuse(card.line,
                  f[0] + " is already defined on line " + std::to_string(defined->second));
  }
  if (read.elements.size() >= kMaximumDeckElements) {
    return Refuse(card.line, "the deck has more than " + std::to_string(kMaximumDeckElements) +
                                 " elements, the most a deck may have");
  }
  PendingElement e{card.line, {f[0], kind, 0, 0, *value}, f[1], f[2]};
  read.elements.push_back(std::move(e));
  return std::nullopt;
}

std::optional<DeckRefusal> ReadSource(const Card& card, std::optional<PendingSource>& source) {
  const std::vector<std::string> f = Fields(card.text);
  if (source) {
    return Refuse(card.line, "a second current source " + f[0] + "; the network is driven by " +
                                 source->name + " alone");
  }
  if (f.size() < kSourceFields) return Refuse(card.line, f[0] + " needs two nodes");
  if (IsGround(f[1]) == IsGround(f[2])) {
    return Refuse(card.line, f[0] + " must have one end on ground (node 0)");
  }
  source = PendingSource{card.line, f[0], f[1], f[2]};
  return std::nullopt;
}

// A limit as its digit and power of ten: "1e12", "2e6".
std::string PowerOfTenText(double limit) {
  const int exponent = static_cast<int>(std::floor(std::log10(limit)));
  const long digit = std::lround(limit / std::pow(10.0, exponent));
  return std::to_string(digit) + "e" + std::to_string(exponent);
}

// Nodes with no path to ground leave the nodal equations singular at every
// frequency: named here, as a simulator names them, rather than analysed
// into rows of no numbers. The line is that of the first element on them.
std::optional<DeckRefusal> RefuseFloatingNodes(const Network& network,
                                               const std::vector<PendingElement>& elements,
                                               const NodeNumbering& nodes) {
  const std::vector<std::vector<int>> groups = FloatingNodeGroups(network);
  if (groups.empty()) return std::nullopt;
  const std::vector<int>& first = groups.front();
  std::string names;
  for (std::size_t i = 0; i < first.size() && i < kNamedFloatingNodes; ++i) {
    if (i > 0) names += i + 1 == first.size() ? " and " : ", ";
    names += nodes.NameOf(first[i]);
  }
  if (first.size() > kNamedFloatingNodes) {
    names += " and " + std::to_string(first.size() - kNamedFloatingNodes) + " more";
  }
  const auto on_group =
      std::find_if(elements.begin(), elements.end(), [&](const PendingElement& e) {
        return e.element.node_a == first.front() || e.element.node_b == first.front();
      });
  std::string reason = (first.size() == 1 ? "node " : "nodes ") + names +
                       (first.size() == 1 ? " has" : " have") +
                       " no path to ground: the network is singular (" + on_group->element.name +
                       " is on " + (first.size() == 1 ? "it" : "them") + ")";
  if (groups.size() > 1) {
    reason += "; " + std::to_string(groups.size() - 1) + " more such group" +
              (groups.size() > 2 ? "s" : "");
  }
  return Refuse(on_group->line, std::move(reason));
}

}  // namespace

DeckReading ReadDeck(std::string_view text, std::string_view load_name) {
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty()) return Refuse(0, "the deck is empty");

  DeckContents deck;
  deck.title = std::string(Trimmed(lines[0]));
  std::vector<Card> cards;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string_view whole = Trimmed(lines[i]);
    if (whole.empty()) continue;
    if (whole.front() == '*') {
      if (!deck.cutoff_hz) deck.cutoff_hz = CutoffFromComment(whole);
      continue;
    }
    const std::string_view line = WithoutInlineComment(whole);
    if (line.empty()) continue;
    if (line.front() == '+') {
      if (cards.empty()) return Refuse(number, "a continuation line with no card before it");
      cards.back().text += ' ';
      cards.back().text += line.substr(1);
      continue;
    }
    cards.push_back({number, std::string(line)});
  }

  ElementsRead read;
  std::vector<PendingElement>& elements = read.elements;
  std::optional<PendingSource> source;
  for (const Card& card : cards) {
    const std::string keyword = Fields(card.text).front();
    std::optional<DeckRefusal> refusal;
    if (keyword.front() == '.') {
      if (EqualIgnoringCase(keyword, kEndCard)) break;
      for (std::string_view refused : kRefusedDotCards) {
        if (EqualIgnoringCase(keyword, refused)) {
          return Refuse(card.line, keyword + " cards are not read; put the elements in the deck");
        }
      }
      if (EqualIgnoringCase(keyword, kAcCard)) refusal = ReadAcCard(card, deck.ac);
    } else {
      switch (std::toupper(static_cast<unsigned char>(keyword.front()))) {
        case 'R':
          refusal = ReadElement(card, ElementKind::kResistor, read);
          break;
        case 'L':
          refusal = ReadElement(card, ElementKind::kInductor, read);
          break;
        case 'C':
          refusal = ReadElement(card, ElementKind::kCapacitor, read);
          break;
        case 'I':
          refusal = ReadSource(card, source);
          break;
        default:
          refusal = Refuse(card.line, "\"" + keyword +
                                          "\" is not an element that is read: R, L, C and one "
                                          "current source I");
      }
    }
    if (refusal) return *refusal;
  }

  if (!source) return Refuse(0, "the deck has no current source");
  NodeNumbering nodes;
  for (const PendingElement& e : elements) {
    nodes.Add(e.node_a);
    nodes.Add(e.node_b);
  }
  nodes.Add(source->node_a);
  nodes.Add(source->node_b);
  nodes.Settle();
  if (nodes.Count() > kMaximumDeckNodes) {
    return Refuse(0, "the deck has " + std::to_string(nodes.Count()) + " nodes; a deck may have " +
                         std::to_string(kMaximumDeckNodes) + " at most");
  }

  Network& network = deck.network;
  for (PendingElement& e : elements) {
    e.element.node_a = nodes.Of(e.node_a);
    e.element.node_b = nodes.Of(e.node_b);
    network.elements.push_back(e.element);
  }
  // SPICE drives the current from the source's first node through it to the
  // second: into the second node, or out of the first.
  network.source_node = nodes.Of(IsGround(source->node_a) ? source->node_b : source->node_a);
  network.source_reversed = IsGround(source->node_b);

  const auto load = std::find_if(elements.begin(), elements.end(), [&](const PendingElement& e) {
    return EqualIgnoringCase(e.element.name, load_name);
  });
  if (load == elements.end()) {
    return Refuse(0, "the deck has no load resistor " + std::string(load_name));
  }
  if (load->element.kind != ElementKind::kResistor) {
    return Refuse(load->line, load->element.name + " is the load and must be a resistor");
  }
  if (load->element.node_a == load->element.node_b) {
    return Refuse(load->line, load->element.name + " has both ends on one node");
  }
  network.load = static_cast<std::size_t>(load - elements.begin());

  // The source resistor is the first resistor across the source other than
  // the load, which a first-order ladder also has there.
  const auto across_source =
      std::find_if(elements.begin(), elements.end(), [&](const PendingElement& e) {
        return &e != &*load && e.element.kind == ElementKind::kResistor &&
               std::minmax(e.element.node_a, e.element.node_b) ==
                   std::minmax(network.source_node, kGround);
      });
  if (across_source == elements.end()) {
    return Refuse(source->line,
                  "no resistor across the current source " + source->name + " other than the load");
  }
  network.source_resistor = static_cast<std::size_t>(across_source - elements.begin());
  if (std::optional<DeckRefusal> floating = RefuseFloatingNodes(network, elements, nodes)) {
    return *floating;
  }
  if (!NodalSystem(network).IsTridiagonal() && EliminationCost(network) > kLargestEliminationCost) {
    return Refuse(0, "the network is too closely meshed: solving it would take more than " +
                         PowerOfTenText(kLargestEliminationCost) +
                         " operations a frequency, the most a deck may ask for");
  }
  if (const std::optional<std::size_t> far = ElementBeyondValueSpread(network)) {
    const PendingElement& e = elements[*far];
    return Refuse(e.line, e.element.name + " is too far in value from the other " +
                              (e.element.kind == ElementKind::kResistor
                                   ? "resistors"
                                   : "capacitors and inductors (against the source resistance)") +
                              ": in a network that is not a chain the spread may be " +
                              PowerOfTenText(kLargestValueSpread) + " at most");
  }
  return deck;
}

}  // namespace zd
