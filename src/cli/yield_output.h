// The outputs of an accepted yield request: the analysis run once, then the
// text, CSV or JSON and the SVG of the envelope, delivered all or none.
#pragma once

#include <string>

#include "cli/command_context.h"
#include "cli/yield_request.h"

namespace zd {

// Analyses the request (the trials, the sensitivities and the yield of
// each part bought at 1 %) and delivers every output (DeliverOutputs).
void DeliverYield(const YieldRequest& request, CommandContext& context);

}  // namespace zd
