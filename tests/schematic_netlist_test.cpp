// The SVG, KiCad and LTspice schematics read back, each by its own reader
// written here from the file format (not from the writers): every part's
// name and value, and the deck node each of its pins reaches through wires,
// labels and ground symbols, must be the deck's netlist as the deck writer
// prints it, for every band, both forms, the four-element trap arms and
// parts with their loss resistors. Connections are by coordinates: two
// things join only where an end of a wire or a pin meets another, never in
// the middle of a wire.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "deck/ladder_deck_writer.h"
#include "filter/band_transform.h"
#include "filter/ladder_design.h"
#include "filter/realised_model_ladder.h"
#include "support/schematic_readers.h"
#include "support/string_target.h"
#include "views/kicad_schematic.h"
#include "views/ltspice_schematic.h"
#include "views/svg_schematic.h"

namespace zd {
namespace {

using namespace zd::testing;  // the readers

using enum BandKind;
constexpr LadderForm kShunt = LadderForm::kShuntCapacitorInput;
constexpr LadderForm kSeries = LadderForm::kSeriesInductorInput;

// ---- The designs --------------------------------------------------------

struct Case {
  std::string title;
  LadderDesign design;
  Ladder ladder;  // as drawn
  std::string deck;
  double tolerance;  // of the deck's printed values
};

std::string DeckOf(const LadderDesign& d, const Ladder& nominal, const PartChoice& choice) {
  testing::StringTarget target;
  WriteLadderDeck(target, {d.family, d.order, static_cast<float>(d.ripple_db), d.form,
                           static_cast<float>(d.source_ohms), d.band, &nominal, choice});
  return target.text;
}

// Both four-element shapes: the band-pass transform of a series parallel-LC
// arm and a shunt series-LC arm.
Ladder TrapPrototype() {
  Ladder trap = NormalisedLowPassLadder({1.0, 0.8, 1.2, 0.8, 1.0}, kShunt);
  LadderArm& series = trap.arms[1];
  series.shape = ArmShape::kParallelLC;
  series.elements[0].role.part = ArmPart::kParallelResonator;
  series.elements.push_back(
      MakeLadderElement(ElementKind::kCapacitor, 0.3, 2, ArmPart::kParallelResonator));
  LadderArm& shunt = trap.arms[2];
  shunt.shape = ArmShape::kSeriesLC;
  shunt.elements.insert(shunt.elements.begin(), MakeLadderElement(ElementKind::kInductor, 0.4, 3,
                                                                  ArmPart::kSeriesResonator));
  shunt.elements[1].role.part = ArmPart::kSeriesResonator;
  NameLadderElements(trap);
  return trap;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const std::vector<FilterBand> bands = {LowPassBand(1e6), HighPassBand(2.5e5),
                                         BandFromEdges(kBandPass, 1e6, 1.2e6),
                                         BandFromEdges(kBandStop, 3e6, 5e6)};
  for (const FilterBand& band : bands) {
    for (LadderForm form : {kShunt, kSeries}) {
      const LadderDesign d{FilterFamily::kTchebychev, 4, 0.5, form, 75.0, band};
      const Ladder ladder = DesignLadder(d);
      const double tolerance = band.kind == kLowPass ? 5e-7 : 0.0;
      cases.push_back({"band", d, ladder, DeckOf(d, ladder, {}), tolerance});
    }
  }
  const LadderDesign trap_design{FilterFamily::kButterworth,        3, 0.0, kShunt, 50.0,
                                 BandFromEdges(kBandPass, 1e6, 2e6)};
  const Ladder traps = TransformLadder(TrapPrototype(), trap_design.band, 50.0);
  EXPECT_EQ(traps.arms[1].shape, ArmShape::kSeriesLCInParallelWithParallelLC);
  EXPECT_EQ(traps.arms[2].shape, ArmShape::kSeriesLCInSeriesWithParallelLC);
  cases.push_back({"traps", trap_design, traps, DeckOf(trap_design, traps, {}), 0.0});
  // Parts of finite Q: each loss resistor drawn where the network has it.
  PartChoice lossy;
  lossy.inductor_q = 80.0f;
  lossy.capacitor_q = 400.0f;
  const LadderDesign bp{FilterFamily::kButterworth,        3, 0.0, kSeries, 50.0,
                        BandFromEdges(kBandPass, 1e6, 2e6)};
  const Ladder nominal = DesignLadder(bp);
  cases.push_back({"lossy", bp, RealiseModelLadder(nominal, lossy, ReferenceFrequencyHz(bp.band)),
                   DeckOf(bp, nominal, lossy), 0.0});
  return cases;
}

SchematicDesign DesignOf(const Case& c) { return {&c.ladder, c.title, c.design.band}; }

// ---- SVG ----------------------------------------------------------------

Point PairAt(const std::string& text) {
  const std::size_t comma = text.find(',');
  return At(std::stod(text.substr(0, comma)), std::stod(text.substr(comma + 1)));
}

Drawing ReadSvg(const std::string& svg, Netlist& drawn_nodes) {
  Drawing d;
  const std::regex part(
      "<g data-part=\"([^\"]+)\"[^>]* data-nodes=\"(\\d+) (\\d+)\" data-value=\"([^\"]+)\" "
      "data-pins=\"([^ \"]+) ([^\"]+)\">");
  for (std::sregex_iterator m(svg.begin(), svg.end(), part), end; m != end; ++m) {
    d.parts.push_back({(*m)[1], std::stod((*m)[4]), PairAt((*m)[5]), PairAt((*m)[6])});
    drawn_nodes[(*m)[1]] = {std::stoi((*m)[2]), std::stoi((*m)[3]), std::stod((*m)[4])};
  }
  const std::regex wire(
      "<line class=\"wire\" x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" "
      "x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"");
  for (std::sregex_iterator m(svg.begin(), svg.end(), wire), end; m != end; ++m) {
    d.wires.push_back(
        {At(std::stod((*m)[1]), std::stod((*m)[2])), At(std::stod((*m)[3]), std::stod((*m)[4]))});
  }
  const std::regex ground("data-ground=\"([^\"]+)\"");
  for (std::sregex_iterator m(svg.begin(), svg.end(), ground), end; m != end; ++m) {
    d.labels.push_back({"0", PairAt((*m)[1])});
  }
  return d;
}

TEST(SvgSchematic, DrawsTheDecksNetlist) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.title + " " + std::to_string(static_cast<int>(c.design.band.kind)) + " " +
                 std::to_string(static_cast<int>(c.design.form)));
    const Netlist deck = ReadDeck(c.deck);
    Netlist attributes;
    const Drawing d = ReadSvg(RenderSvgSchematic(DesignOf(c)), attributes);
    ExpectDeckNetlist(d, deck, c.tolerance);
    // The nodes written on each part are the deck's, in its order.
    ASSERT_EQ(attributes.size(), deck.size());
    for (const auto& [name, part] : deck) {
      EXPECT_EQ(attributes[name].node_a, part.node_a) << name;
      EXPECT_EQ(attributes[name].node_b, part.node_b) << name;
    }
  }
}

TEST(SvgSchematic, TitleIsEscaped) {
  const Case c = Cases()[0];
  SchematicDesign design = DesignOf(c);
  design.title = "R&D <low-pass>";
  const std::string svg = RenderSvgSchematic(design);
  EXPECT_NE(svg.find(">R&amp;D &lt;low-pass&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("data-value=\"75\""), std::string::npos);
}

// rsvg-convert must take the drawing as it stands (an XML or SVG error
// fails it) and give a picture of the drawing's size.
TEST(SvgSchematic, RendersWithRsvgConvert) {
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rsvg-convert is not installed";
  }
  const std::vector<Case> cases = Cases();
  const Case& c = cases[cases.size() - 2];  // the traps
  const std::string dir = ::testing::TempDir();
  const std::string svg_path = dir + "/schematic_test.svg";
  const std::string png_path = dir + "/schematic_test.png";
  std::ofstream(svg_path) << RenderSvgSchematic(DesignOf(c));
  ASSERT_EQ(std::system(("rsvg-convert -o " + png_path + " " + svg_path).c_str()), 0);
  std::ifstream png(png_path, std::ios::binary);
  std::string head(24, '\0');
  png.read(head.data(), 24);
  ASSERT_EQ(head.substr(1, 3), "PNG");
  const auto word = [&](int at) {
    return (static_cast<unsigned char>(head[at]) << 24) |
           (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) |
           static_cast<unsigned char>(head[at + 3]);
  };
  const std::string svg = RenderSvgSchematic(DesignOf(c));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, std::regex("width=\"([0-9.]+)\" height=\"([0-9.]+)\"")));
  EXPECT_EQ(word(16), std::lround(std::stod(m[1])));
  EXPECT_EQ(word(20), std::lround(std::stod(m[2])));
}

TEST(KicadSchematic, ReadsBackAsTheDecksNetlist) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.title + " " + std::to_string(static_cast<int>(c.design.band.kind)) + " " +
                 std::to_string(static_cast<int>(c.design.form)));
    const KicadRead r = ReadKicad(RenderKicadSchematic(DesignOf(c)));
    ExpectDeckNetlist(r.drawing, ReadDeck(c.deck), c.tolerance);
    // The embedded symbols' bodies: 2.54 mm either side, pins of 1.27 mm.
    ExpectNoOverlaps(r.drawing, 2.54, 1.27);
    for (const ReadPart& p : r.drawing.parts) {
      const char primitive = p.name[0];
      if (p.name == "IGEN") {
        EXPECT_EQ(r.fields.at("IGEN.Spice_Primitive"), "I");
      } else {
        EXPECT_EQ(r.fields.at(p.name + ".Spice_Primitive"), std::string(1, primitive));
      }
    }
  }
}

// The AC directive spans the deck's own .AC card.
TEST(KicadSchematic, CarriesTheDecksSweep) {
  for (const Case& c : Cases()) {
    const KicadRead r = ReadKicad(RenderKicadSchematic(DesignOf(c)));
    std::istringstream deck(c.deck);
    std::vector<std::string> card;
    for (std::string line; std::getline(deck, line);) {
      if (line.starts_with(".AC")) card = Tokens(line);
    }
    ASSERT_EQ(card.size(), 5u);
    ASSERT_EQ(r.directives.size(), 1u);
    const std::vector<std::string> ac = Tokens(r.directives[0]);
    ASSERT_EQ(ac.size(), 5u) << r.directives[0];
    EXPECT_EQ(ac[0], ".ac");
    EXPECT_EQ(ac[2], card[2]);
    EXPECT_NEAR(SpiceNumber(ac[3]), std::stod(card[3]), std::stod(card[3]) * 1e-6);
    EXPECT_NEAR(SpiceNumber(ac[4]), std::stod(card[4]), std::stod(card[4]) * 1e-6);
  }
}

TEST(LtspiceSchematic, ReadsBackAsTheDecksNetlist) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.title + " " + std::to_string(static_cast<int>(c.design.band.kind)) + " " +
                 std::to_string(static_cast<int>(c.design.form)));
    const LtspiceRead r = ReadLtspice(RenderLtspiceSchematic(DesignOf(c)));
    ExpectDeckNetlist(r.drawing, ReadDeck(c.deck), c.tolerance);
    // LTspice's symbols: 16 units either side of the pins' line, leads of 16.
    ExpectNoOverlaps(r.drawing, 16, 16);
    ASSERT_EQ(r.directives.size(), 1u);
    EXPECT_TRUE(r.directives[0].starts_with(".ac dec ")) << r.directives[0];
  }
}

}  // namespace
}  // namespace zd
