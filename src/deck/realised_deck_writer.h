// The deck of a design as it is built: the parts at their standard values
// and each lossy part followed by its loss resistor, so that a simulator sees
// the same circuit as the realised ladder. A comment line after the title
// names the series, another the unloaded Q.
#pragma once

#include "deck/deck_writer.h"
#include "filter/realised_ladder.h"

namespace zd {

// The ladder must be the realised form of design (same order and form) under
// choice. Without standard values or Q this is the nominal deck, byte for byte.
void WriteRealisedDeck(TextTarget& target, const DeckDesign& design,
                       const RealisedLadder& ladder, const PartChoice& choice);

}  // namespace zd
