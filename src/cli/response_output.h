// The outputs of an accepted response request: the text for standard output
// in its format, and the SVG and Touchstone files when asked for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "views/response_report.h"
#include "cli/response_request.h"

namespace zd {

// The analysis of the request's network at its frequencies, and the readout
// against its cutoff.
ResponseReport AnalyzeRequest(const ResponseRequest& request);

struct ResponseOutputs {
  // In pieces, written one after the other.
  std::vector<std::string> standard_output;
  std::optional<std::string> svg;
  std::optional<std::string> s2p;
};

ResponseOutputs RenderResponse(const ResponseRequest& request, const ResponseReport& report);

}  // namespace zd
