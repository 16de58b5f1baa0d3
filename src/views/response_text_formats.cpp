// Table, CSV and JSON of a response.
#include "views/response_text_formats.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <string_view>
#include <nlohmann/json.hpp>

#include "views/band_readout_text.h"
#include "views/comparison_readout.h"
#include "views/si_format.h"
#include "platform/parallel_chunks.h"
#include "text/shortest_double.h"

namespace zd {
namespace {

constexpr int kFrequencyDigits = 6;
constexpr int kDelayDigits = 5;

// The longest row: eleven numbers and their separators.
constexpr std::size_t kCsvRowBytes = 11 * (kShortestDoubleMaxChars + 1);
// Below this many rows a thread costs more to start than it saves.
constexpr std::size_t kCsvRowsPerThread = 1000;

// "nan", "inf", "-inf" or the shortest text that reads back as v, at out;
// returns the end. Without printf: a long CSV spends most of its time here.
char* WriteNumber(char* out, double v) {
  constexpr std::string_view kNan = "nan", kInf = "inf", kMinusInf = "-inf";
  if (std::isfinite(v)) return WriteShortestDouble(out, v);
  const std::string_view word = std::isnan(v) ? kNan : v > 0 ? kInf : kMinusInf;
  std::memcpy(out, word.data(), word.size());
  return out + word.size();
}

void AppendNumber(std::string& text, double v) {
  char digits[kShortestDoubleMaxChars];
  text.append(digits, WriteNumber(digits, v));
}

// One row of the CSV: the point k, and the nominal circuit's point beside
// it when there is one; put together on the stack and appended at once.
void AppendCsvRow(std::string& text, const ResponseReport& report, std::size_t k) {
  char row[kCsvRowBytes];
  char* out = row;
  const ResponsePoint& p = report.points[k];
  for (double v : {p.frequency_hz, p.gain_db, p.return_loss_db, p.vswr, p.phase_deg}) {
    out = WriteNumber(out, v);
    *out++ = ',';
  }
  out = WriteNumber(out, p.group_delay_s);
  if (report.nominal) {
    const ResponsePoint& n = report.nominal->points[k];
    for (double v : {n.gain_db, n.return_loss_db, n.vswr, n.phase_deg, n.group_delay_s}) {
      *out++ = ',';
      out = WriteNumber(out, v);
    }
  }
  *out++ = '\n';
  text.append(row, out);
}

std::string Number(double v) {
  std::string text;
  AppendNumber(text, v);
  return text;
}

std::string Fixed(double v, int decimals) {
  if (!std::isfinite(v)) return Number(v);
  return fmt::format("{:.{}f}", v, decimals);
}

// Three decimals near a match, three digits of exponent once it is poor.
std::string Vswr(double v) {
  constexpr double kLargeVswr = 1e4;
  if (!std::isfinite(v) || v < kLargeVswr) return Fixed(v, 3);
  return fmt::format("{:.3e}", v);
}

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

nlohmann::ordered_json Value(double v) {
  return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr);
}

// The readout's figures by name; not finite is null.
nlohmann::ordered_json ReadoutJson(const ResponseReadout& r) {
  return {
      {"cutoff_hz", Value(r.cutoff_hz)},
      {"half_power_hz",
       r.half_power_hz ? Value(*r.half_power_hz) : nlohmann::ordered_json(nullptr)},
      {"dc_gain_db", Value(r.dc_gain_db)},
      {"passband_max_db", Value(r.passband_max_db)},
      {"passband_min_db", Value(r.passband_min_db)},
      {"ripple_db", Value(r.ripple_db)},
      {"attenuation_2fc_db", Value(r.attenuation_2fc_db)},
      {"attenuation_3fc_db", Value(r.attenuation_3fc_db)},
      {"min_return_loss_db", Value(r.min_return_loss_db)},
      {"min_return_loss_hz", Value(r.min_return_loss_hz)},
      {"dc_group_delay_s", Value(r.dc_group_delay_s)},
      {"peak_group_delay_s", Value(r.peak_group_delay_s)},
      {"peak_group_delay_hz", Value(r.peak_group_delay_hz)},
  };
}

}  // namespace

std::string RenderTable(const ResponseReport& report) {
  constexpr std::size_t kWidths[] = {14, 11, 16, 11, 11, 14};
  constexpr std::size_t kNominalWidth = 13;
  const char* headings[] = {"frequency", "gain dB",   "return loss dB",
                            "VSWR",      "phase deg", "group delay"};
  std::string text = report.title + "\n\n";
  for (std::size_t i = 0; i < std::size(kWidths); ++i) text += Padded(headings[i], kWidths[i]);
  if (report.nominal) text += Padded("nominal dB", kNominalWidth);
  text += "\n";
  for (std::size_t k = 0; k < report.points.size(); ++k) {
    const ResponsePoint& p = report.points[k];
    const std::string cells[] = {SiQuantity(p.frequency_hz, kFrequencyDigits, "Hz"),
                                 Fixed(p.gain_db, 4),
                                 Fixed(p.return_loss_db, 3),
                                 Vswr(p.vswr),
                                 Fixed(p.phase_deg, 2),
                                 SiQuantity(p.group_delay_s, kDelayDigits, "s")};
    for (std::size_t i = 0; i < std::size(kWidths); ++i) text += Padded(cells[i], kWidths[i]);
    if (report.nominal) text += Padded(Fixed(report.nominal->points[k].gain_db, 4), kNominalWidth);
    text += "\n";
  }
  text += "\n";
  for (const std::string& line : ReportReadoutLines(report)) text += line + "\n";
  return text;
}

std::vector<std::string> RenderCsvPieces(const ResponseReport& report) {
  // The rows are formatted in chunks on a few threads, each into its own
  // piece, between the header and the readout.
  const std::size_t count = report.points.size();
  std::vector<std::string> pieces(ChunkCount(count, kCsvRowsPerThread) + 2);
  std::string& header = pieces.front();
  header = kResponseCsvHeader;
  if (report.nominal) header += kNominalCsvColumns;
  header += "\n";
  // The pieces are reserved here, before the threads start: a thread that
  // allocates them itself first maps an arena of its own, and the mappings
  // of all of them wait on each other.
  const std::size_t rows_per_piece = count / (pieces.size() - 2) + 1;
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i)
    pieces[i].reserve(kCsvRowBytes * rows_per_piece);
  ForEachChunk(count, kCsvRowsPerThread, [&](const ChunkRange& chunk) {
    std::string& text = pieces[chunk.index + 1];
    for (std::size_t k = chunk.begin; k < chunk.end; ++k) AppendCsvRow(text, report, k);
  });
  for (const std::string& line : ReportReadoutLines(report)) pieces.back() += "# " + line + "\n";
  return pieces;
}

std::string RenderCsv(const ResponseReport& report) {
  std::string text;
  for (const std::string& piece : RenderCsvPieces(report)) text += piece;
  return text;
}

std::string RenderJson(const ResponseReport& report) {
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  for (std::size_t k = 0; k < report.points.size(); ++k) {
    const ResponsePoint& p = report.points[k];
    nlohmann::ordered_json point{
        {"frequency_hz", Value(p.frequency_hz)},     {"gain_db", Value(p.gain_db)},
        {"return_loss_db", Value(p.return_loss_db)}, {"vswr", Value(p.vswr)},
        {"phase_deg", Value(p.phase_deg)},           {"group_delay_s", Value(p.group_delay_s)}};
    if (report.nominal) {
      const ResponsePoint& n = report.nominal->points[k];
      point["nominal_gain_db"] = Value(n.gain_db);
      point["nominal_return_loss_db"] = Value(n.return_loss_db);
      point["nominal_vswr"] = Value(n.vswr);
      point["nominal_phase_deg"] = Value(n.phase_deg);
      point["nominal_group_delay_s"] = Value(n.group_delay_s);
    }
    points.push_back(std::move(point));
  }
  nlohmann::ordered_json readout =
      report.band ? BandReadoutJson(*report.band) : ReadoutJson(report.readout);
  if (report.band) {
    const auto spread = [](const std::optional<double>& s) {
      return s ? Value(*s) : nlohmann::ordered_json(nullptr);
    };
    readout["inductor_spread"] = spread(report.inductor_spread);
    readout["capacitor_spread"] = spread(report.capacitor_spread);
    if (report.nominal_band) {
      const nlohmann::ordered_json nominal = BandReadoutJson(*report.nominal_band);
      for (const auto& [key, value] : nominal.items()) readout["nominal_" + key] = value;
    }
  } else if (report.nominal) {
    const NominalComparison& c = *report.nominal;
    const nlohmann::ordered_json nominal = ReadoutJson(c.readout);
    for (const auto& [key, value] : nominal.items()) readout["nominal_" + key] = value;
    if (c.stopband_hz) {
      readout["stopband_hz"] = Value(*c.stopband_hz);
      readout["attenuation_fs_db"] = Value(c.stopband_attenuation_db);
      readout["nominal_attenuation_fs_db"] = Value(c.nominal_stopband_attenuation_db);
    }
  }
  nlohmann::ordered_json out;
  out["points"] = points;
  out["readout"] = readout;
  return out.dump(2) + "\n";
}

}  // namespace zd
