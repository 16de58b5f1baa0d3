// Saving a design as a deck: the file-name question, then the deck through
// the output channel as a guarded stretch.
#pragma once

#include <optional>

#include "filter/design_data.h"

namespace zd {

struct Session;

// Asks for the file name on the prompt row and writes the deck of the family
// in the ladder form to "<name>.CIR", or to the screen from row 1 for an empty
// or blank name. Without a form (the topology answer named none) the file, or
// the cleared screen, is left empty. The open, every line and the close are steps of a
// guarded stretch: a failed step goes to the run-time error handler and is
// run again. Reads the labels, which BuildNetlistLabels must have filled for
// the same order, the element table and the ripple; sets DeckFileName.
// False when Escape at the handler's name prompt gave the save up: then
// nothing is written and an earlier file of the name stays as it was.
bool SaveNetlistDeck(Session& session, FilterFamily family, std::optional<LadderForm> form,
                     FilterOrder n, float rs, float fc);

}  // namespace zd
