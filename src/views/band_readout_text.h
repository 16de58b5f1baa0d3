// The readout of a high-pass, band-pass or band-stop response as lines of
// text under a plot or a table, each within 80 columns, and as JSON fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "filter/band_readout.h"

namespace zd {

// label ("realised: ") opens the first line.
std::vector<std::string> BandReadoutLines(const BandReadout& readout, std::string_view label = {});

// The figures by name; a figure that is not there or not finite is null.
nlohmann::ordered_json BandReadoutJson(const BandReadout& readout);

}  // namespace zd
