// The outputs of a prepared design: the table as the coefficient and circuit
// table screens show it, the deck as the dialogue saves it, JSON and CSV.
#pragma once

#include <string>

#include "cli/design_request.h"
#include "deck/program_state.h"

namespace zd {

// The bytes of the requested format. Reads the state that PrepareDesign
// filled; rewrites the label table.
std::string DesignOutput(const DesignRequest& request, ProgramState& state);

// Each format on its own.
std::string DesignTable(const DesignRequest& request, ProgramState& state);
std::string DesignDeck(const DesignRequest& request, ProgramState& state);

}  // namespace zd
