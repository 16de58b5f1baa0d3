// The deck of a design as it is built: the parts at their standard values
// and each lossy part followed by its loss resistor, so that a simulator sees
// the same circuit as the realised ladder. A comment line after the title
// names the series, another the unloaded Q.
#pragma once

#include <string>

#include "deck/deck_writer.h"
#include "filter/realised_ladder.h"

namespace zd {

// What was bought, as the deck's comment lines and the part tables say it:
// "E12" when both kinds share a series, else "capacitors E12, inductors E6"
// ("computed" for a kind without one); and "inductors 100, capacitors 400"
// for the kinds that have a Q.
std::string StandardSeriesText(const PartChoice& choice);
std::string QualityText(const PartChoice& choice);

// The ladder must be the realised form of design (same order and form) under
// choice. Without standard values or Q this is the nominal deck, byte for byte.
void WriteRealisedDeck(TextTarget& target, const DeckDesign& design, const RealisedLadder& ladder,
                       const PartChoice& choice);

}  // namespace zd
