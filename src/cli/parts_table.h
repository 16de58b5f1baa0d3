// The parts of a realised design as plain text lines, for the table output:
// every capacitor and inductor of both forms with its nominal value, the
// standard value bought, the error of that in percent and its loss resistor.
#pragma once

#include <string>

#include "cli/design_request.h"
#include "deck/program_state.h"

namespace zd {

// RealiseDesign must have filled the state for the request's parts.
std::string PartsTable(const DesignRequest& request, const ProgramState& state);

}  // namespace zd
