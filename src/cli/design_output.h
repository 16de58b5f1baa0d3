// The outputs of a prepared design: the table as the coefficient and circuit
// table screens show it, the deck as the dialogue saves it, JSON, CSV and
// the schematics.
#pragma once

#include <string>

#include "cli/design_request.h"
#include "views/design.h"

namespace zd {

// The bytes of the requested format.
std::string DesignOutput(const DesignRequest& request);

// Each format on its own.
std::string DesignTable(const Design& design);
std::string DesignDeck(const Design& design);

}  // namespace zd
