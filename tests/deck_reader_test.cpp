// Reading decks back: the program's own decks give the network of their
// design; hand-edited decks are read as SPICE reads them; broken lines are
// refused with their line number.
#include "deck/deck_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "deck/spice_value.h"
#include "filter/response_analysis.h"
#include "support/design_deck.h"

namespace zd {
namespace {

using testing::DesignCase;

DeckContents Contents(const DeckReading& reading) {
  if (const auto* refusal = std::get_if<DeckRefusal>(&reading)) {
    ADD_FAILURE() << "refused at line " << refusal->line << ": " << refusal->reason;
    return {};
  }
  return std::get<DeckContents>(reading);
}

TEST(SpiceValue, NumbersSuffixesAndUnits) {
  struct Case {
    const char* text;
    double value;
  };
  for (const Case& c :
       {Case{"50", 50.0},         Case{"5.000000E+01", 50.0}, Case{"3.183099E-09", 3.183099e-9},
        Case{"+2", 2.0},          Case{"-2", -2.0},           Case{".5p", 0.5e-12},
        Case{"10uF", 10e-6},      Case{"10UF", 10e-6},        Case{"4.7k", 4700.0},
        Case{"4.7KOhm", 4700.0},  Case{"1MEG", 1e6},          Case{"1meg", 1e6},
        Case{"2.2Megohm", 2.2e6}, Case{"1M", 1e-3},           Case{"1MF", 1e-3},
        Case{"3f", 3e-15},        Case{"3n", 3e-9},           Case{"3nH", 3e-9},
        Case{"1g", 1e9},          Case{"1T", 1e12},           Case{"1e3k", 1e6},
        Case{"1E", 1.0},          Case{"2e-3u", 2e-9},        Case{"7H", 7.0},
        Case{"7ohm", 7.0}}) {
    const std::optional<double> v = ParseSpiceValue(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_NEAR(*v, c.value, 1e-12 * std::abs(c.value)) << c.text;
  }
  for (const char* bad : {"", "x", "k1", ".", "-", "1.2.3", "5u%", "1e3_4", "1,5"}) {
    EXPECT_FALSE(ParseSpiceValue(bad).has_value()) << bad;
  }
}

// Each saved deck reads back as the design's own network: names, nodes,
// the source and load, the values to the seven digits printed.
TEST(DeckReader, SavedDecksReadBackAsTheirDesign) {
  for (LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
    for (FilterOrder n : {1, 2, 5, 10, 13}) {
      const DesignCase d{n % 2 ? FilterFamily::kButterworth : FilterFamily::kTchebychev,
                         n,
                         0.5f,
                         form,
                         75.0f,
                         455e3f};
      const Network expected = testing::DesignNetwork(d);
      const DeckContents deck = Contents(ReadDeck(testing::DesignDeckText(d)));
      const Network& got = deck.network;
      ASSERT_EQ(got.elements.size(), expected.elements.size()) << "n=" << n;
      for (std::size_t i = 0; i < got.elements.size(); ++i) {
        const NetworkElement& a = got.elements[i];
        const NetworkElement& b = expected.elements[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.kind, b.kind) << a.name;
        EXPECT_EQ(std::minmax(a.node_a, a.node_b), std::minmax(b.node_a, b.node_b)) << a.name;
        EXPECT_NEAR(a.value, b.value, 6e-7 * b.value) << a.name;
      }
      EXPECT_EQ(got.source_node, 1);
      EXPECT_EQ(got.elements[got.source_resistor].name, "RGEN");
      EXPECT_EQ(got.elements[got.load].name, "RLOAD");
      ASSERT_TRUE(deck.cutoff_hz.has_value());
      EXPECT_NEAR(*deck.cutoff_hz, 455e3, 1e-6 * 455e3);
      ASSERT_TRUE(deck.ac.has_value());
      EXPECT_EQ(deck.ac->spacing, AcSweepCard::Spacing::kDecade);
      EXPECT_EQ(deck.ac->points, 50);
      EXPECT_NEAR(deck.ac->start_hz, 455e3 / 20, 1e-3);
      EXPECT_NEAR(deck.ac->stop_hz, 455e3 * 20, 1.0);
      EXPECT_EQ(
          deck.title.rfind(n % 2 ? "BUTTERWORTH LOWPASS FILTER" : "TCHEBYCHEV LOWPASS FILTER", 0),
          0u);
    }
  }
}

// A deck as a user edits it: lower case, named nodes, gnd, continuation
// lines, a capacitor across an inductor, another load name, LF line ends,
// and lines after .END that SPICE never reads.
TEST(DeckReader, HandEditedDeck) {
  const std::string text =
      "my filter\n"
      "* a comment\n"
      "rs in 0 50\n"
      "c1 in gnd 3.18n\n"
      "l2 in\n"
      "+ out 15.9uH\n"
      "cx in out 100pF ; the trap\n"
      "  \n"
      "c3 out 0 3.183099e-9 $ shunt\n"
      "; a whole line of comment\n"
      "rterm out 0 50ohm\n"
      "iin 0 in ac 1\n"
      ".ac lin 11 1k 10meg\n"
      ".tran 1n 1u\n"
      ".end\n"
      "v1 1 0 1\n";
  const DeckContents deck = Contents(ReadDeck(text, "RTERM"));
  const Network& n = deck.network;
  EXPECT_EQ(deck.title, "my filter");
  ASSERT_EQ(n.elements.size(), 6u);
  EXPECT_EQ(n.NodeCount(), 3);
  const int in = n.source_node;
  const NetworkElement& l2 = n.elements[2];
  EXPECT_EQ(l2.kind, ElementKind::kInductor);
  EXPECT_NEAR(l2.value, 15.9e-6, 1e-18);
  EXPECT_EQ(std::minmax(l2.node_a, l2.node_b), std::minmax(in, 3 - in));
  EXPECT_EQ(n.elements[1].node_b, 0);  // gnd
  EXPECT_EQ(n.elements[n.source_resistor].name, "rs");
  EXPECT_EQ(n.elements[n.load].name, "rterm");
  ASSERT_TRUE(deck.ac.has_value());
  EXPECT_EQ(deck.ac->spacing, AcSweepCard::Spacing::kLinear);
  EXPECT_EQ(deck.ac->points, 11);
  EXPECT_DOUBLE_EQ(deck.ac->stop_hz, 10e6);
  EXPECT_FALSE(deck.cutoff_hz.has_value());
}

// Numbered nodes with gaps are numbered on from 1 in order, so a ladder
// stays a ladder.
TEST(DeckReader, NodeNumbersAreCloseRanked) {
  const DeckContents deck = Contents(ReadDeck(
      "t\nRGEN 10 0 50\nL1 10 020 1u\nC2 020 0 1n\nL3 020 7 1u\nRLOAD 7 0 50\nI1 0 10 AC 1\n"));
  const Network& n = deck.network;
  EXPECT_EQ(n.source_node, 2);         // 7 ranks first
  EXPECT_EQ(n.elements[1].node_b, 3);  // 020 is 20
  EXPECT_EQ(n.elements[4].node_a, 1);
}

TEST(DeckReader, BrokenLinesAreRefusedWithTheirNumber) {
  const std::string good_tail = "RLOAD 2 0 50\nIGEN 0 1 AC 1\n";
  struct Case {
    std::string text;
    int line;
    std::string reason;
    std::string load = std::string(kDefaultLoadName);
  };
  const Case cases[] = {
      {"t\nRGEN 1 0 50\nL1 1 2\n" + good_tail, 3, "L1 needs two nodes and a value"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u 3\n" + good_tail, 3, "more than two nodes"},
      {"t\nRGEN 1 0 50\nC1 1 2 abc\n" + good_tail, 3, "not a number: \"abc\""},
      {"t\nRGEN 1 0 50\nC1 1 2 1u%\n" + good_tail, 3, "not a number"},
      {"t\nRGEN 1 0 50\nC1 1 2 0\n" + good_tail, 3, "not above zero"},
      {"t\nRGEN 1 0 -50\nC1 1 2 1n\n" + good_tail, 2, "not above zero"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nV1 1 0 1\n" + good_tail, 4, "\"V1\" is not an element"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nQ1 1 2 0 npn\n" + good_tail, 4, "\"Q1\" is not an element"},
      {"t\n+ 1 2 1u\nRGEN 1 0 50\n" + good_tail, 2, "continuation line with no card"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\n" + good_tail + "I2 0 1 AC 1\n", 6, "second current source"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nRLOAD 2 0 50\nIGEN 1 2 AC 1\n", 5, "one end on ground"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nRLOAD 2 0 50\nIGEN 0\n", 5, "IGEN needs two nodes"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\n.AC DEC 50 1k\n" + good_tail, 4, "the .AC card needs"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\n.AC FOO 50 1k 1meg\n" + good_tail, 4, "the .AC card needs"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\n.ac dec x 1k 1meg\n" + good_tail, 4, "the .AC card needs"},
      {"t\nRGEN 1 0 50\n.SUBCKT F 1 2\nL1 1 2 1u\n" + good_tail, 3, ".SUBCKT cards are not read"},
      {"t\n.include other.cir\nRGEN 1 0 50\n" + good_tail, 2, ".include cards are not read"},
      {"t\nRGEN 1 2 50\nL1 1 2 1u\n" + good_tail, 5, "no resistor across the current source IGEN"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nLLOAD 2 0 1u\nIGEN 0 1 AC 1\n", 4,
       "LLOAD is the load and must be a resistor", "lload"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nRLOAD 2 0 50\nIGEN 0 1 AC 1\n", 5,
       "no resistor across the current source IGEN other than the load", "RGEN"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nRLOAD 2 2 50\nIGEN 0 1 AC 1\n", 4, "both ends on one node"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nRLOAD 2 0 50\n", 0, "no current source"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nRL 2 0 50\nIGEN 0 1 AC 1\n", 0, "no load resistor RLOAD"},
      {"", 0, "the deck is empty"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nC2 2 0 1n\nl1 2 3 1u\n" + good_tail, 5,
       "l1 is already defined on line 3"},
      {"t\nRGEN 1 0 50\nC1 1 2 1e309\n" + good_tail, 3, "C1 has a value too large"},
      {"t\nRGEN 1 0 50\nC1 1 2 1e306k\n" + good_tail, 3, "C1 has a value too large"},
      {"t\nRGEN 1 0 50\nC1 1 2 1e-400\n" + good_tail, 3, "C1 has a value too small"},
      {"t\nRGEN 1 0 50\nC1 1 2 1e-300f\n" + good_tail, 3, "C1 has a value too small"},
      {"t\nRGEN 1 0 50\nC1 1 2 0.0e-400\n" + good_tail, 3, "not above zero"},
      // A capacitor on nodes of its own, and a load on nodes of its own.
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nC9 8 9 1p\n" + good_tail, 4,
       "nodes 8 and 9 have no path to ground"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nC2 2 0 1n\nRLOAD 5 6 50\nIGEN 0 1 AC 1\n", 5,
       "nodes 5 and 6 have no path to ground"},
      {"t\nRGEN 1 0 50\nL1 1 2 1u\nC3 x x 1p\n" + good_tail, 4, "node x has no path to ground"},
      // All but a short in a network that is no chain (R3 and RB close a
      // loop of nodes 1, 2 and 3).
      {"t\nRGEN 1 0 50\nLX 1 2 1e-25\nC1 2 0 1n\nR3 2 3 1k\nC3 3 0 1n\nRB 1 3 1k\n" + good_tail, 3,
       "LX is too far in value from the other capacitors and inductors"},
      {"t\nRGEN 1 0 50\nRX 1 2 1e-12\nC1 2 0 1n\nR3 2 3 1k\nC3 3 0 1n\nRB 1 3 1k\n" + good_tail, 3,
       "RX is too far in value from the other resistors"},
  };
  for (const Case& c : cases) {
    const DeckReading reading = ReadDeck(c.text, c.load);
    const auto* refusal = std::get_if<DeckRefusal>(&reading);
    ASSERT_NE(refusal, nullptr) << c.text;
    EXPECT_EQ(refusal->line, c.line) << c.text;
    EXPECT_NE(refusal->reason.find(c.reason), std::string::npos) << refusal->reason;
  }
}

// A first-order shunt-C ladder has its load across the source too: the
// source resistor is the other resistor there, whichever comes first.
TEST(DeckReader, LoadAndSourceResistorOnTheSameNode) {
  const DeckContents deck =
      Contents(ReadDeck("t\nRLOAD 1 0 75\nC1 1 0 1n\nRGEN 1 0 50\nIGEN 0 1 AC 1\n"));
  EXPECT_EQ(deck.network.elements[deck.network.load].name, "RLOAD");
  EXPECT_EQ(deck.network.elements[deck.network.source_resistor].name, "RGEN");
  EXPECT_FALSE(deck.network.source_reversed);
}

// SPICE's current flows from the source's first node through it to the
// second: "I 1 0" draws it out of node 1, and the output turns over.
TEST(DeckReader, ASourceTurnedTheOtherWay) {
  const DeckContents forward =
      Contents(ReadDeck("t\nRGEN 1 0 50\nC1 1 0 1n\nRLOAD 1 0 50\nI1 0 1 AC 1\n"));
  const DeckContents reversed =
      Contents(ReadDeck("t\nRGEN 1 0 50\nC1 1 0 1n\nRLOAD 1 0 50\nI1 1 0 AC 1\n"));
  EXPECT_FALSE(forward.network.source_reversed);
  EXPECT_TRUE(reversed.network.source_reversed);
  EXPECT_EQ(reversed.network.source_node, 1);
  // RC into 25 ohm at its corner: -45 degrees, or 135 turned over.
  const double corner = 1.0 / (2.0 * std::numbers::pi * 25.0 * 1e-9);
  EXPECT_NEAR(ResponseAnalyzer(forward.network).At(corner).phase_deg, -45.0, 1e-6);
  EXPECT_NEAR(ResponseAnalyzer(reversed.network).At(corner).phase_deg, 135.0, 1e-6);
  EXPECT_NEAR(ResponseAnalyzer(reversed.network).At(corner).gain_db,
              ResponseAnalyzer(forward.network).At(corner).gain_db, 1e-12);
}

// The same values far apart are read in a chain, which is solved from its
// branch admittances, and so are values within the spread in any network.
TEST(DeckReader, ValuesFarApartInAChainOrCloseInAnyNetwork) {
  const std::string tail = "RLOAD 2 0 50\nIGEN 0 1 AC 1\n";
  const std::string chain =
      "t\nRGEN 1 0 50\nLX 1 2 1e-25\nC1 2 0 1n\nR3 2 3 1k\nC3 3 0 1n\n" + tail;
  const std::string loop =
      "t\nRGEN 1 0 50\nLX 1 2 1e-16\nC1 2 0 1n\nR3 2 3 1k\nC3 3 0 1n\nRB 1 3 1k\n" + tail;
  EXPECT_EQ(Contents(ReadDeck(chain)).network.elements.size(), 6u);
  EXPECT_EQ(Contents(ReadDeck(loop)).network.elements.size(), 7u);
}

// A deck's lines may end in LF, CR LF or a CR alone, and read the same:
// the same elements, and the same line numbers in a refusal.
TEST(DeckReader, AnyLineEndEndsALine) {
  const std::string lines[] = {"t",
                               "RGEN 1 0 50",
                               "L1 1 2 1u",
                               "C2 2 0 1n",
                               "RLOAD 2 0 50",
                               "IGEN 0 1 AC 1",
                               ".AC DEC 5 1k 1meg"};
  for (const char* end : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    const DeckContents deck = Contents(ReadDeck(text));
    EXPECT_EQ(deck.title, "t") << "line end " << ::testing::PrintToString(end);
    ASSERT_EQ(deck.network.elements.size(), 4u) << "line end " << ::testing::PrintToString(end);
    EXPECT_EQ(deck.network.elements[1].name, "L1");
    EXPECT_EQ(deck.network.NodeCount(), 3);
    EXPECT_TRUE(deck.ac.has_value());
    const DeckReading broken = ReadDeck(text + "L1 2 3 1u" + end);
    const auto* refusal = std::get_if<DeckRefusal>(&broken);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->line, 8) << refusal->reason;
  }
}

// More elements than a deck may have are refused at the first one too
// many, naming the limit; so are more nodes than it may have.
TEST(DeckReader, ElementsAndNodesAreBounded) {
  std::string text = "t\nRGEN 1 0 50\nRLOAD 1 0 50\nIGEN 0 1 AC 1\n";
  // RGEN, RLOAD, R3 .. R(limit - 1) along a chain, CEND: the limit itself.
  for (std::size_t k = 3; k < kMaximumDeckElements; ++k) {
    text +=
        "R" + std::to_string(k) + " " + std::to_string(k) + " " + std::to_string(k + 1) + " 1\n";
  }
  text += "CEND " + std::to_string(kMaximumDeckElements) + " 0 1n\n";
  EXPECT_EQ(Contents(ReadDeck(text)).network.elements.size(), kMaximumDeckElements);
  const DeckReading over = ReadDeck(text + "CMORE 1 0 1n\n");
  const auto* refusal = std::get_if<DeckRefusal>(&over);
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->line,
            static_cast<int>(kMaximumDeckElements) + 3);  // title, RGEN, RLOAD, IGEN, R3 ...
  EXPECT_NE(refusal->reason.find("more than " + std::to_string(kMaximumDeckElements) + " elements"),
            std::string::npos)
      << refusal->reason;

  // Each element its own pair of nodes, half the elements make too many.
  std::string nodes = "t\nRGEN 1 0 50\nRLOAD 1 0 50\nIGEN 0 1 AC 1\n";
  for (int k = 0; k <= kMaximumDeckNodes / 2; ++k) {
    nodes +=
        "C" + std::to_string(k) + " a" + std::to_string(k) + " b" + std::to_string(k) + " 1n\n";
  }
  const DeckReading many = ReadDeck(nodes);
  refusal = std::get_if<DeckRefusal>(&many);
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->line, 0);
  EXPECT_NE(refusal->reason.find(std::to_string(kMaximumDeckNodes) + " at most"), std::string::npos)
      << refusal->reason;
}

// A long chain of series resistors on named nodes, its cards in no order:
// the nodes are numbered along it and its DC gain is 4 Rs RL / (Rs + N R +
// RL)^2.
TEST(DeckReader, ALongChainOfNamedNodes) {
  constexpr int kResistors = 100'000;
  constexpr double kR = 0.01, kRs = 50.0, kRl = 75.0;
  std::string text = "chain\nRLOAD n" + std::to_string(kResistors) + " 0 75\nIGEN 0 n0 AC 1\n";
  // Every seventh resistor first, then the rest: a scattered order.
  for (int start = 0; start < 7; ++start) {
    for (int k = start; k < kResistors; k += 7) {
      text += "R" + std::to_string(k) + " n" + std::to_string(k) + " n" + std::to_string(k + 1) +
              " 10m\n";
    }
  }
  text += "RGEN n0 0 50\n";
  const DeckContents deck = Contents(ReadDeck(text));
  const Network& n = deck.network;
  ASSERT_EQ(n.elements.size(), static_cast<std::size_t>(kResistors) + 2);
  EXPECT_EQ(n.NodeCount(), kResistors + 2);
  EXPECT_EQ(n.elements[n.source_resistor].name, "RGEN");
  const double total = kRs + kResistors * kR + kRl;
  EXPECT_NEAR(ResponseAnalyzer(n).At(1.0).gain_db,
              10.0 * std::log10(4.0 * kRs * kRl / (total * total)), 1e-9);
}

TEST(DeckReader, TheLoadMayBeNamedInAnyCase) {
  const DeckReading reading =
      ReadDeck("t\nRGEN 1 0 50\nL1 1 2 1u\nRout 2 0 50\nIGEN 0 1 AC 1\n", "ROUT");
  EXPECT_EQ(Contents(reading).network.elements[2].name, "Rout");
  const auto* refusal = std::get_if<DeckRefusal>(&reading);
  EXPECT_EQ(refusal, nullptr);
}

}  // namespace
}  // namespace zd
