// Reading a deck's text back into the network it describes: the tool's own
// decks and hand-edited ones. The first line is the title, as in SPICE;
// '*' lines are comments and '+' lines continue the card before them. R, L
// and C lines are elements, the one current source drives the network, the
// load resistor is found by its name, and dot cards are passed over (the AC
// card is kept for its frequency range). Anything else is refused with its
// line number, as are a name defined twice and nodes with no path to
// ground. Comments may also end a card (after ';', or after " $").
// Pure text: the caller reads the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "filter/network.h"

namespace zd {

// The most elements and nodes (other than ground) a deck may have: a
// network the analysis solves at every frequency in well under a second.
constexpr std::size_t kMaximumDeckElements = 200'000;
constexpr int kMaximumDeckNodes = 200'000;

// The load a deck's own RLOAD names.
constexpr std::string_view kDefaultLoadName = "RLOAD";

struct AcSweepCard {
  enum class Spacing { kDecade, kOctave, kLinear } spacing = Spacing::kDecade;
  int points = 0;
  double start_hz = 0.0;
  double stop_hz = 0.0;
};

struct DeckContents {
  std::string title;
  Network network;
  // From the ".AC" card, when the deck has one.
  std::optional<AcSweepCard> ac;
  // From a "Cutoff : ... Hz" comment as the tool writes it.
  std::optional<double> cutoff_hz;
};

struct DeckRefusal {
  int line = 0;  // 1-based; 0 when the deck as a whole lacks something
  std::string reason;
};

using DeckReading = std::variant<DeckContents, DeckRefusal>;

// The load is the resistor of that name, in any case.
DeckReading ReadDeck(std::string_view text, std::string_view load_name = kDefaultLoadName);

}  // namespace zd
