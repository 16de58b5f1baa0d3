// Reading the part options and realising a design with them.
#pragma once

#include "cli/design_options.h"
#include "filter/realised_ladder.h"
#include "views/design.h"

namespace zd {

// A kind's own series takes the place of --eseries for that kind. Throws a
// Refusal for a series that is not E6 ... E192 or a Q that is not above 0.
PartChoice ParsePartChoice(const PartOptions& options);

// Realises both forms of the computed design under its part choice. Throws a
// Refusal naming the Q option when a loss resistance of the design would
// leave the single range (infinite or zero).
void RealiseDesign(Design& design, const PartOptions& options);

}  // namespace zd
