// The readout as lines of text under a plot or a table, each within 80
// columns.
#pragma once

#include <string>
#include <vector>

#include "filter/response_readout.h"

namespace zd {

std::vector<std::string> ReadoutLines(const ResponseReadout& readout);

}  // namespace zd
