// The response as numbers: a table for people, CSV and JSON for programs.
// Every format carries the readout. Each is written in three parts, so that
// a long response goes out a block of points at a time: the head, the rows
// of each block in order, and the tail with the readout.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "views/response_report.h"

namespace zd {

constexpr std::string_view kResponseCsvHeader =
    "frequency_hz,gain_db,return_loss_db,vswr,phase_deg,group_delay_s";
// After the realised circuit's columns, those of the nominal one beside it.
constexpr std::string_view kNominalCsvColumns =
    ",nominal_gain_db,nominal_return_loss_db,nominal_vswr,nominal_phase_deg,"
    "nominal_group_delay_s";

// Consecutive points of a response: `first` is the index of the first of
// them in the whole response; `nominal` holds the nominal circuit's points
// at the same frequencies, or nothing when there is no comparison.
struct PointBlock {
  std::size_t first = 0;
  std::span<const ResponsePoint> points;
  std::span<const ResponsePoint> nominal;
};

// The three parts of a format. The head and the rows use only the title
// and whether there is a nominal circuit; the tail needs the readouts and
// the number of points written.
struct TextFormat {
  void (*head)(std::string& out, const ResponseReport& report);
  void (*rows)(std::string& out, const PointBlock& block);
  void (*tail)(std::string& out, const ResponseReport& report, std::size_t point_count);
};

// Aligned columns with units, then the readout lines.
extern const TextFormat kTableFormat;
// The header, then one row a frequency; each number the shortest text that
// reads back as the same double, "inf" for a perfect match and "nan" where
// the network cannot be solved. The readout follows as '#' comment lines.
extern const TextFormat kCsvFormat;
// {"points": [{frequency_hz, gain_db, ...}, ...], "readout": {...}},
// indented by two; a value that is not finite is null.
extern const TextFormat kJsonFormat;

// The whole text of a report's points in one of the formats.
std::string RenderText(const TextFormat& format, const ResponseReport& report);
std::string RenderTable(const ResponseReport& report);
std::string RenderCsv(const ResponseReport& report);
std::string RenderJson(const ResponseReport& report);

// The report's points as one block.
PointBlock WholeReport(const ResponseReport& report);

}  // namespace zd
