// The PSpice deck of a ladder of any band. A low-pass deck is the design
// table's deck, byte for byte (nominal or realised); a high-pass, band-pass
// or band-stop deck lists the model's elements arm by arm with their nodes
// along the ladder, its comment lines give the band's frequencies and the
// naming of the elements, and its analysis cards fit the band.
#pragma once

#include <string_view>

#include "filter/design_data.h"
#include "filter/filter_band.h"
#include "filter/ladder_model.h"
#include "filter/realised_ladder.h"

namespace zd {

class TextTarget;

struct LadderDeckDesign {
  FilterFamily family = FilterFamily::kButterworth;
  FilterOrder order = 1;
  float passband_ripple = 0.0f;  // dB, Tchebychev only
  LadderForm form = LadderForm::kShuntCapacitorInput;
  float source_resistance = 0.0f;  // ohms
  FilterBand band;
  // The nominal ladder of the design (DesignLadder), and what is bought.
  const Ladder* ladder = nullptr;
  PartChoice choice;
};

// The whole deck: title, comments, elements, the end comment and the cards.
// The parts are realised from the nominal ladder under the choice at the
// band's reference frequency.
void WriteLadderDeck(TextTarget& target, const LadderDeckDesign& design);

// The family and the band as the headings of decks and tables spell them:
// "BUTTERWORTH", "BANDPASS".
std::string_view HeadingFamilyName(FilterFamily family);
std::string_view HeadingBandName(BandKind kind);

}  // namespace zd
