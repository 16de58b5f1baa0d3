// The response as numbers: a table for people, CSV and JSON for programs.
// Every format carries the readout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "views/response_report.h"

namespace zd {

constexpr std::string_view kResponseCsvHeader =
    "frequency_hz,gain_db,return_loss_db,vswr,phase_deg,group_delay_s";
// After the realised circuit's columns, those of the nominal one beside it.
constexpr std::string_view kNominalCsvColumns =
    ",nominal_gain_db,nominal_return_loss_db,nominal_vswr,nominal_phase_deg,"
    "nominal_group_delay_s";

// Aligned columns with units, then the readout lines.
std::string RenderTable(const ResponseReport& report);
// The header, then one row a frequency; each number the shortest text that
// reads back as the same double,
// "inf" for a perfect match and "nan" where the network cannot be solved.
// The readout follows as '#' comment lines.
std::string RenderCsv(const ResponseReport& report);
// The same text in pieces, in order, to be written one after the other: a
// long CSV is mostly fresh memory, which costs more than formatting it, so
// it is not joined.
std::vector<std::string> RenderCsvPieces(const ResponseReport& report);
// {"points": [{frequency_hz, gain_db, ...}, ...], "readout": {...}}; a
// value that is not finite is null.
std::string RenderJson(const ResponseReport& report);

}  // namespace zd
