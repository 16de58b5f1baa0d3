// The terminal schematic: small ladders of every arm kind drawn as the
// layout rules give them (11 columns and 4 rows a grid step, the symbol in
// the middle of its step, names and values beside), written out here by hand
// with values from the closed formulas of the transforms; and a long ladder
// kept to 80 columns on rows joined by lettered marks.
#include "views/text_schematic.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "filter/band_transform.h"
#include "filter/ladder_design.h"

namespace zd {
namespace {

using enum BandKind;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

std::size_t Columns(const std::string& line) {
  std::size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

struct Pinned {
  const char* what;
  FilterBand band;
  FilterOrder order;
  LadderForm form;
  SchematicCharset charset;
  std::string drawing;
};

// A line of texts at their columns (counted in characters from 0).
std::string Cells(const std::vector<std::pair<int, std::string>>& texts) {
  std::vector<std::string> cells;
  for (const auto& [column, text] : texts) {
    int c = column;
    for (std::size_t i = 0; i < text.size();) {
      std::size_t n = 1;
      while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
      if (static_cast<int>(cells.size()) <= c) cells.resize(static_cast<std::size_t>(c) + 1, " ");
      cells[static_cast<std::size_t>(c++)] = text.substr(i, n);
      i += n;
    }
  }
  std::string line;
  for (const std::string& cell : cells) line += cell;
  return line;
}

// Grid column x is text column 4 + 11 x; a grid row takes 4 text rows.
constexpr int kX0 = 4, kX1 = 15, kX2 = 26, kX3 = 37, kX4 = 48;

// A rail through grid columns 0 .. 4 with the given joins.
std::string Rail(const std::vector<std::string>& joins, const std::string& line) {
  std::vector<std::pair<int, std::string>> texts = {{kX0, Repeat(line, kX4 - kX0)}};
  const int columns[] = {kX0, kX1, kX2, kX3, kX4};
  for (std::size_t i = 0; i < joins.size(); ++i) texts.push_back({columns[i], joins[i]});
  return Cells(texts);
}

std::vector<Pinned> PinnedCases() {
  return {
      // Butterworth n = 2, g1 = g2 = sqrt 2, 50 ohm, 1 MHz: L1 = g R / w = 11.25 uH,
      // C2 = g / (R w) = 4.502 nF; a series L and a shunt C. The source drives
      // 2 / Rs = 40 mA.
      {"low-pass L and C", LowPassBand(1e6), 2, LadderForm::kSeriesInductorInput,
       SchematicCharset::kUnicode,
       Join({"T", "", Cells({{kX2 + 1, "L1"}}), Cells({{kX2 + 1, "11.3 µH"}}),
             Cells({{0, Rail({"┌", "┬", "─", "┬", "┐"}, "─")}, {kX2 + 4, "oooo"}}),
             Cells({{kX0, "│"},
                    {7, "IGEN"},
                    {kX1, "╲"},
                    {17, "RGEN"},
                    {kX3, "│"},
                    {39, "C2"},
                    {kX4, "╲"},
                    {50, "RLOAD"}}),
             Cells({{3, "(↑)"},
                    {7, "40 mA"},
                    {kX1, "╱"},
                    {17, "50 Ω"},
                    {kX3, "═"},
                    {39, "4.5 nF"},
                    {kX4, "╱"},
                    {50, "50 Ω"}}),
             Cells({{kX0, "│"}, {kX1, "╲"}, {kX3, "│"}, {kX4, "╲"}}),
             Rail({"├", "┴", "─", "┴", "┘"}, "─"), "   ═╧═"})},
      // Band-pass n = 1, g1 = 2, 1 to 2 MHz: a shunt parallel LC of
      // C = g / (R B) = 6.366 nF and L = R B / (g w0^2) = 1.989 uH.
      {"band-pass shunt parallel LC", BandFromEdges(kBandPass, 1e6, 2e6), 1,
       LadderForm::kShuntCapacitorInput, SchematicCharset::kAscii,
       Join({"T", "", "", "", Rail({"+", "+", "+", "+", "+"}, "-"),
             Cells({{kX0, "|"},
                    {7, "IGEN"},
                    {kX1, "\\"},
                    {17, "RGEN"},
                    {kX2, ")"},
                    {28, "L1"},
                    {kX3, "|"},
                    {39, "C1"},
                    {kX4, "\\"},
                    {50, "RLOAD"}}),
             Cells({{3, "(^)"},
                    {7, "40 mA"},
                    {kX1, "/"},
                    {17, "50 ohm"},
                    {kX2, ")"},
                    {28, "1.99 uH"},
                    {kX3, "="},
                    {39, "6.37 nF"},
                    {kX4, "/"},
                    {50, "50 ohm"}}),
             Cells({{kX0, "|"}, {kX1, "\\"}, {kX2, ")"}, {kX3, "|"}, {kX4, "\\"}}),
             Rail({"+", "+", "+", "+", "+"}, "-"), "   ==="})},
      // Band-stop n = 1, series first: the series L of g1 = 2 becomes a
      // parallel LC of L = g R B / w0^2 = 7.958 uH and C = 1 / (g R B) = 1.592 nF,
      // the C a branch above the L.
      {"band-stop series parallel LC", BandFromEdges(kBandStop, 1e6, 2e6), 1,
       LadderForm::kSeriesInductorInput, SchematicCharset::kUnicode,
       Join({"T", "", Cells({{kX2 + 1, "C1"}}), Cells({{kX2 + 1, "1.59 nF"}}),
             Cells({{kX2, "┌────┤├────┐"}}), Cells({{kX2, "│"}, {kX3, "│"}}),
             Cells({{kX2, "│L1"}, {kX3, "│"}}), Cells({{kX2, "│7.96 µH"}, {kX3, "│"}}),
             Cells({{kX0, Repeat("─", kX3 - kX0)},
                    {kX0, "┌"},
                    {kX1, "┬"},
                    {kX2, "┴"},
                    {kX2 + 4, "oooo"},
                    {kX3, "┤"}}),
             Cells({{kX0, "│"}, {7, "IGEN"}, {kX1, "╲"}, {17, "RGEN"}, {kX3, "╲"}, {39, "RLOAD"}}),
             Cells({{3, "(↑)"}, {7, "40 mA"}, {kX1, "╱"}, {17, "50 Ω"}, {kX3, "╱"}, {39, "50 Ω"}}),
             Cells({{kX0, "│"}, {kX1, "╲"}, {kX3, "╲"}}),
             Cells({{kX0, Repeat("─", kX3 - kX0)}, {kX0, "├"}, {kX1, "┴"}, {kX3, "┘"}}),
             "   ═╧═"})},
  };
}

TEST(TextSchematic, SmallLaddersAsDrawnByTheRules) {
  for (const Pinned& c : PinnedCases()) {
    SCOPED_TRACE(c.what);
    const LadderDesign d{FilterFamily::kButterworth, c.order, 0.0, c.form, 50.0, c.band};
    const Ladder ladder = DesignLadder(d);
    EXPECT_EQ(RenderTextSchematic({&ladder, "T", c.band}, c.charset), c.drawing);
  }
}

// Every part's name exactly once, as a word.
void ExpectEachPartOnce(const std::string& text, const Ladder& ladder) {
  std::vector<std::string> names = {"IGEN", "RGEN", "RLOAD"};
  for (const LadderArm& arm : ladder.arms) {
    for (const LadderElement& e : arm.elements) names.push_back(e.name);
  }
  for (const std::string& name : names) {
    const std::regex word("(^|[^A-Za-z0-9])" + name + "($|[^A-Za-z0-9])");
    const auto hits =
        std::distance(std::sregex_iterator(text.begin(), text.end(), word), std::sregex_iterator());
    EXPECT_EQ(hits, 1) << name;
  }
}

TEST(TextSchematic, LongLaddersWrapWithinEightyColumns) {
  for (SchematicCharset charset : {SchematicCharset::kUnicode, SchematicCharset::kAscii}) {
    for (BandKind kind : {kLowPass, kBandPass, kBandStop}) {
      const FilterBand band = kind == kLowPass ? LowPassBand(1e6) : BandFromEdges(kind, 1e6, 1.1e6);
      const LadderDesign d{FilterFamily::kTchebychev,        13,     0.5,
                           LadderForm::kShuntCapacitorInput, 1500.0, band};
      const Ladder ladder = DesignLadder(d);
      const std::string title(100, 'x');
      const std::string text =
          RenderTextSchematic({&ladder, "Tchebychev " + title + " order 13", band}, charset);
      std::vector<std::string> lines;
      for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos;
           at = end + 1) {
        lines.push_back(text.substr(at, end - at));
      }
      for (const std::string& line : lines) EXPECT_LE(Columns(line), 80u) << line;
      EXPECT_EQ(lines[0], "Tchebychev");  // the title broken between words
      // Each row but the last leaves at a mark the next row enters at.
      const std::string arrow = charset == SchematicCharset::kUnicode ? "»" : ">";
      const std::string rail = charset == SchematicCharset::kUnicode ? "─" : "-";
      int leaving = 0, entering = 0;
      for (const std::string& line : lines) {
        if (line.starts_with(std::string(1, static_cast<char>('A' + entering)) + " " + arrow +
                             rail)) {
          ++entering;
          EXPECT_EQ(entering, leaving);
        }
        if (line.ends_with(rail + arrow + " " + std::string(1, static_cast<char>('A' + leaving)))) {
          ++leaving;
        }
      }
      EXPECT_GE(leaving, 2);
      EXPECT_EQ(leaving, entering);
      ExpectEachPartOnce(text, ladder);
    }
  }
}

// The trap arms fit and every one of their parts is drawn.
TEST(TextSchematic, TrapArmsAreDrawnWhole) {
  Ladder trap =
      NormalisedLowPassLadder({1.0, 0.8, 1.2, 0.8, 1.0}, LadderForm::kShuntCapacitorInput);
  trap.arms[1].shape = ArmShape::kParallelLC;
  trap.arms[1].elements[0].role.part = ArmPart::kParallelResonator;
  trap.arms[1].elements.push_back(
      MakeLadderElement(ElementKind::kCapacitor, 0.3, 2, ArmPart::kParallelResonator));
  NameLadderElements(trap);
  const FilterBand band = BandFromEdges(kBandPass, 1e6, 2e6);
  const Ladder traps = TransformLadder(trap, band, 50.0);
  const std::string text = RenderTextSchematic({&traps, "T", band}, SchematicCharset::kAscii);
  ExpectEachPartOnce(text, traps);
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    EXPECT_LE(end - at, 80u);
  }
}

}  // namespace
}  // namespace zd
