// The terminal schematic: a grid step is 11 columns and 4 rows. A part's
// symbol sits in the middle of its step with the name and value beside it:
// above a horizontal part, to the right of a vertical one. Grid points take
// the box-drawing character of the ways that meet there. A vertical
// capacitor is its two plates in one cell (═ or =).
#include "views/text_schematic.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

namespace zd {
namespace {

constexpr int kColumnsPerStep = 11;
constexpr int kRowsPerStep = 4;
constexpr int kLeftColumns = 4;  // room for the entering mark, or the source's body
constexpr int kLabelRows = 2;    // above the highest horizontal part
constexpr int kHorizontalLabelColumn = 1;
constexpr int kVerticalLabelColumn = 2;
constexpr int kSourceLabelColumn = 3;  // clear of the source's circle

struct Glyphs {
  const char* horizontal;
  const char* vertical;
  const char* resistor;
  const char* inductor;
  const char* capacitor;
  std::array<const char*, 3> vertical_resistor;
  const char* vertical_inductor;
  const char* plates;
  const char* source;
  const char* ground;
  const char* arrow;
};

constexpr Glyphs kUnicode = {"─", "│", "/\\/\\/", "oooo", "┤├", {"╲", "╱", "╲"},
                             ")", "═", "(↑)",     "═╧═",  "»"};
constexpr Glyphs kAscii = {"-", "|", "/\\/\\/", "oooo", "||", {"\\", "/", "\\"},
                           ")", "=", "(^)",     "===",  ">"};

enum Way { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

const char* JoinGlyph(int ways, SchematicCharset charset) {
  const bool up = ways & kUp, down = ways & kDown, left = ways & kLeft, right = ways & kRight;
  const bool vertical = up || down;
  const bool horizontal = left || right;
  if (charset == SchematicCharset::kAscii) {
    if (vertical && horizontal) return "+";
    return vertical ? "|" : "-";
  }
  if (up && down && left && right) return "┼";
  if (up && down) return left ? "┤" : right ? "├" : "│";
  if (left && right) return up ? "┴" : down ? "┬" : "─";
  if (up) return left ? "┘" : right ? "└" : "│";
  if (down) return left ? "┐" : right ? "┌" : "│";
  return "─";
}

// Cells of one character each (UTF-8 strings), grown as they are written.
class Canvas {
 public:
  void Put(int row, int column, const std::string& text) {
    std::size_t i = 0;
    int c = column;
    while (i < text.size()) {
      std::size_t n = 1;
      while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
      Cell(row, c++) = text.substr(i, n);
      i += n;
    }
  }
  std::string& Cell(int row, int column) {
    if (row >= static_cast<int>(cells_.size())) cells_.resize(static_cast<std::size_t>(row) + 1);
    auto& line = cells_[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(line.size()))
      line.resize(static_cast<std::size_t>(column) + 1, " ");
    return line[static_cast<std::size_t>(column)];
  }
  int Width() const {
    int width = 0;
    for (const auto& line : cells_) {
      int w = static_cast<int>(line.size());
      while (w > 0 && line[static_cast<std::size_t>(w) - 1] == " ") --w;
      width = std::max(width, w);
    }
    return width;
  }
  std::string Text() const {
    std::string out;
    for (const auto& line : cells_) {
      std::string text;
      for (const std::string& cell : line) text += cell;
      text.erase(text.find_last_not_of(' ') + 1);
      out += text + "\n";
    }
    return out;
  }

 private:
  std::vector<std::vector<std::string>> cells_;
};

std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

struct RowEnds {
  char entering = 0;  // the mark the row enters at, 0 for the first row
  char leaving = 0;   // the mark it leaves at, 0 for the last
};

Canvas DrawRow(const SchematicLayout& layout, SchematicCharset charset, RowEnds ends) {
  const Glyphs& g = charset == SchematicCharset::kUnicode ? kUnicode : kAscii;
  const auto column = [](int x) { return kLeftColumns + x * kColumnsPerStep; };
  const auto row = [&](int y) { return kLabelRows + (y - layout.top_row) * kRowsPerStep; };
  std::map<GridPoint, int> ways;
  Canvas canvas;
  const auto span = [&](GridPoint a, GridPoint b) {
    // The lines between two neighbouring grid points, a before b.
    if (a.y == b.y) {
      ways[a] |= kRight;
      ways[b] |= kLeft;
      for (int c = column(a.x) + 1; c < column(b.x); ++c) canvas.Put(row(a.y), c, g.horizontal);
    } else {
      ways[a] |= kDown;
      ways[b] |= kUp;
      for (int r = row(a.y) + 1; r < row(b.y); ++r) canvas.Put(r, column(a.x), g.vertical);
    }
  };
  for (const GridWire& w : layout.wires) {
    const GridPoint d{w.b.x > w.a.x ? 1 : 0, w.b.y > w.a.y ? 1 : 0};
    for (GridPoint p = w.a; !(p == w.b); p = {p.x + d.x, p.y + d.y})
      span(p, {p.x + d.x, p.y + d.y});
  }
  for (const PlacedPart& part : layout.parts) {
    const GridPoint first = std::min(part.a, part.b);
    const GridPoint second = std::max(part.a, part.b);
    span(first, second);
    const std::string value = PartValueLabel(part.symbol, part.value, charset);
    const int c = column(first.x);
    const int r = row(first.y);
    if (part.Horizontal()) {
      const char* body = part.symbol == PartSymbol::kResistor   ? g.resistor
                         : part.symbol == PartSymbol::kInductor ? g.inductor
                                                                : g.capacitor;
      const int width = static_cast<int>(Characters(body));
      canvas.Put(r, c + (kColumnsPerStep - width + 1) / 2, body);
      canvas.Put(r - 2, c + kHorizontalLabelColumn, part.name);
      canvas.Put(r - 1, c + kHorizontalLabelColumn, value);
      continue;
    }
    switch (part.symbol) {
      case PartSymbol::kResistor:
        for (int i = 0; i < 3; ++i) canvas.Put(r + 1 + i, c, g.vertical_resistor[i]);
        break;
      case PartSymbol::kInductor:
        for (int i = 0; i < 3; ++i) canvas.Put(r + 1 + i, c, g.vertical_inductor);
        break;
      case PartSymbol::kCapacitor:
        canvas.Put(r + 2, c, g.plates);
        break;
      case PartSymbol::kCurrentSource:
        canvas.Put(r + 2, c - 1, g.source);
        break;
    }
    const int label =
        c + (part.symbol == PartSymbol::kCurrentSource ? kSourceLabelColumn : kVerticalLabelColumn);
    canvas.Put(r + 1, label, part.name);
    canvas.Put(r + 2, label, value);
  }
  ways[layout.ground] |= kDown;
  canvas.Put(row(layout.ground.y) + 1, column(layout.ground.x) - 1, g.ground);
  if (ends.entering) {
    ways[layout.rail_start] |= kLeft;
    canvas.Put(row(0), 0, std::string(1, ends.entering) + " " + g.arrow + g.horizontal);
  }
  if (ends.leaving) {
    ways[layout.rail_end] |= kRight;
    canvas.Put(row(0), column(layout.rail_end.x) + 1,
               std::string(g.horizontal) + g.arrow + " " + std::string(1, ends.leaving));
  }
  for (const auto& [p, w] : ways) canvas.Put(row(p.y), column(p.x), JoinGlyph(w, charset));
  return canvas;
}

// The first `n` characters of a UTF-8 text, in bytes.
std::size_t BytesOf(const std::string& text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == n) break;
  }
  return i;
}

// The title broken between words to the width, a word longer than a line
// cut where the line ends.
std::string Wrapped(const std::string& title) {
  const auto width = static_cast<std::size_t>(kTextSchematicColumns);
  std::string out;
  std::string line;
  std::size_t start = 0;
  while (start <= title.size()) {
    std::size_t end = title.find(' ', start);
    if (end == std::string::npos) end = title.size();
    std::string word = title.substr(start, end - start);
    while (Characters(word) > width) {
      if (!line.empty()) out += line + "\n";
      const std::size_t cut = BytesOf(word, width);
      out += word.substr(0, cut) + "\n";
      word.erase(0, cut);
      line.clear();
    }
    if (!line.empty() && Characters(line) + 1 + Characters(word) > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  return out + line + "\n";
}

}  // namespace

std::string RenderTextSchematic(const SchematicDesign& design, SchematicCharset charset) {
  const Ladder& ladder = *design.ladder;
  const std::size_t arms = ladder.arms.size();
  std::string out = Wrapped(design.title);
  std::size_t first = 0;
  char mark = 'A';
  bool more = true;
  while (more) {
    // As many arms as fit, at least one.
    const RowEnds ends{first == 0 ? '\0' : static_cast<char>(mark - 1), 0};
    std::size_t end = first + 1;
    const auto draw = [&](std::size_t e) {
      RowEnds row_ends = ends;
      if (e < arms) row_ends.leaving = mark;
      return DrawRow(LayOutLadderRange(ladder, {first, e}), charset, row_ends);
    };
    Canvas row = draw(end);
    while (end < arms) {
      Canvas wider = draw(end + 1);
      if (wider.Width() > kTextSchematicColumns) break;
      row = std::move(wider);
      ++end;
    }
    out += "\n" + row.Text();
    more = end < arms;
    first = end;
    ++mark;
  }
  return out;
}

}  // namespace zd
