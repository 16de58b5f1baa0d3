// Table, CSV and JSON of a response, a block of points at a time.
#include "views/response_text_formats.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <string_view>
#include <nlohmann/json.hpp>

#include "views/band_readout_text.h"
#include "views/comparison_readout.h"
#include "views/si_format.h"
#include "text/shortest_double.h"

namespace zd {
namespace {

constexpr int kFrequencyDigits = 6;
constexpr int kDelayDigits = 5;

// The longest CSV row: eleven numbers and their separators.
constexpr std::size_t kCsvRowBytes = 11 * (kShortestDoubleMaxChars + 1);
// Room for one JSON number: nlohmann's own buffer for a double is 64 bytes.
constexpr std::size_t kJsonNumberBytes = 64;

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

std::string Number(double v) {
  std::string text;
  AppendNumber(text, v);
  return text;
}

// A value that rounds to zero is written without a sign: the gain of a
// lossless passband lies a few 1e-15 dB either side of 0 dB.
std::string Fixed(double v, int decimals) {
  if (!std::isfinite(v)) return Number(v);
  std::string text = fmt::format("{:.{}f}", v, decimals);
  if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

// Three decimals near a match, three digits of exponent once it is poor.
std::string Vswr(double v) {
  constexpr double kLargeVswr = 1e4;
  if (!std::isfinite(v) || v < kLargeVswr) return Fixed(v, 3);
  return fmt::format("{:.3e}", v);
}

void AppendPadded(std::string& out, const std::string& text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

// ---- table ----

constexpr std::size_t kTableWidths[] = {14, 11, 16, 11, 11, 14};
constexpr std::size_t kNominalWidth = 13;

void TableHead(std::string& out, const ResponseReport& report) {
  const char* headings[] = {"frequency", "gain dB",   "return loss dB",
                            "VSWR",      "phase deg", "group delay"};
  out += report.title + "\n\n";
  for (std::size_t i = 0; i < std::size(kTableWidths); ++i)
    AppendPadded(out, headings[i], kTableWidths[i]);
  if (report.nominal) AppendPadded(out, "nominal dB", kNominalWidth);
  out += "\n";
}

void TableRows(std::string& out, const PointBlock& block) {
  for (std::size_t k = 0; k < block.points.size(); ++k) {
    const ResponsePoint& p = block.points[k];
    const std::string cells[] = {SiQuantity(p.frequency_hz, kFrequencyDigits, "Hz"),
                                 Fixed(p.gain_db, 4),
                                 Fixed(p.return_loss_db, 3),
                                 Vswr(p.vswr),
                                 Fixed(p.phase_deg, 2),
                                 SiQuantity(p.group_delay_s, kDelayDigits, "s")};
    for (std::size_t i = 0; i < std::size(kTableWidths); ++i)
      AppendPadded(out, cells[i], kTableWidths[i]);
    if (!block.nominal.empty())
      AppendPadded(out, Fixed(block.nominal[k].gain_db, 4), kNominalWidth);
    out += "\n";
  }
}

void TableTail(std::string& out, const ResponseReport& report, std::size_t) {
  out += "\n";
  for (const std::string& line : ReportReadoutLines(report)) out += line + "\n";
}

// ---- CSV ----

void CsvHead(std::string& out, const ResponseReport& report) {
  out += kResponseCsvHeader;
  if (report.nominal) out += kNominalCsvColumns;
  out += "\n";
}

// Each row is put together on the stack and appended at once.
void CsvRows(std::string& out, const PointBlock& block) {
  for (std::size_t k = 0; k < block.points.size(); ++k) {
    char row[kCsvRowBytes];
    char* end = row;
    const ResponsePoint& p = block.points[k];
    for (double v : {p.frequency_hz, p.gain_db, p.return_loss_db, p.vswr, p.phase_deg}) {
      end = WriteNumber(end, v);
      *end++ = ',';
    }
    end = WriteNumber(end, p.group_delay_s);
    if (!block.nominal.empty()) {
      const ResponsePoint& n = block.nominal[k];
      for (double v : {n.gain_db, n.return_loss_db, n.vswr, n.phase_deg, n.group_delay_s}) {
        *end++ = ',';
        end = WriteNumber(end, v);
      }
    }
    *end++ = '\n';
    out.append(row, end);
  }
}

void CsvTail(std::string& out, const ResponseReport& report, std::size_t) {
  for (const std::string& line : ReportReadoutLines(report)) out += "# " + line + "\n";
}

// ---- JSON ----
// Written as nlohmann::ordered_json::dump(2) writes the same document,
// without building it: a document of a million points takes gigabytes.

constexpr std::string_view kPointIndent = "    ";
constexpr std::string_view kMemberIndent = "      ";
constexpr std::string_view kReadoutIndent = "    ";

// A number as the library prints it (its own shortest digits, which are
// not always those of the CSV), null when not finite.
void AppendJsonNumber(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char text[kJsonNumberBytes];
  out.append(text, nlohmann::detail::to_chars(text, text + sizeof text, v));
}

// `"name": value`, after the separator from the member before.
void AppendMember(std::string& out, std::string_view indent, std::string_view name, double v,
                  bool first) {
  out += first ? "\n" : ",\n";
  out += indent;
  out += '"';
  out += name;
  out += "\": ";
  AppendJsonNumber(out, v);
}

void JsonHead(std::string& out, const ResponseReport&) { out += "{\n  \"points\": ["; }

void JsonRows(std::string& out, const PointBlock& block) {
  for (std::size_t k = 0; k < block.points.size(); ++k) {
    const ResponsePoint& p = block.points[k];
    out += block.first + k == 0 ? "\n" : ",\n";
    out += kPointIndent;
    out += '{';
    AppendMember(out, kMemberIndent, "frequency_hz", p.frequency_hz, true);
    AppendMember(out, kMemberIndent, "gain_db", p.gain_db, false);
    AppendMember(out, kMemberIndent, "return_loss_db", p.return_loss_db, false);
    AppendMember(out, kMemberIndent, "vswr", p.vswr, false);
    AppendMember(out, kMemberIndent, "phase_deg", p.phase_deg, false);
    AppendMember(out, kMemberIndent, "group_delay_s", p.group_delay_s, false);
    if (!block.nominal.empty()) {
      const ResponsePoint& n = block.nominal[k];
      AppendMember(out, kMemberIndent, "nominal_gain_db", n.gain_db, false);
      AppendMember(out, kMemberIndent, "nominal_return_loss_db", n.return_loss_db, false);
      AppendMember(out, kMemberIndent, "nominal_vswr", n.vswr, false);
      AppendMember(out, kMemberIndent, "nominal_phase_deg", n.phase_deg, false);
      AppendMember(out, kMemberIndent, "nominal_group_delay_s", n.group_delay_s, false);
    }
    out += '\n';
    out += kPointIndent;
    out += '}';
  }
}

// The readout's figures by name, each name after `prefix`; a figure that
// is not there (no -3 dB crossing) is null.
void AppendReadout(std::string& out, const ResponseReadout& r, std::string_view prefix,
                   bool& first) {
  const auto member = [&](std::string_view name, double v) {
    AppendMember(out, kReadoutIndent, std::string(prefix) + std::string(name), v, first);
    first = false;
  };
  member("cutoff_hz", r.cutoff_hz);
  member("half_power_hz", r.half_power_hz.value_or(NAN));
  member("dc_gain_db", r.dc_gain_db);
  member("passband_max_db", r.passband_max_db);
  member("passband_min_db", r.passband_min_db);
  member("ripple_db", r.ripple_db);
  member("attenuation_2fc_db", r.attenuation_2fc_db);
  member("attenuation_3fc_db", r.attenuation_3fc_db);
  member("min_return_loss_db", r.min_return_loss_db);
  member("min_return_loss_hz", r.min_return_loss_hz);
  member("dc_group_delay_s", r.dc_group_delay_s);
  member("peak_group_delay_s", r.peak_group_delay_s);
  member("peak_group_delay_hz", r.peak_group_delay_hz);
}

// The readout of a high-pass, band-pass or band-stop design: small, built
// as a document and written at the readout's depth.
void AppendBandReadout(std::string& out, const ResponseReport& report) {
  const auto value = [](const std::optional<double>& v) {
    return v && std::isfinite(*v) ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
  };
  nlohmann::ordered_json readout = BandReadoutJson(*report.band);
  readout["inductor_spread"] = value(report.inductor_spread);
  readout["capacitor_spread"] = value(report.capacitor_spread);
  if (report.nominal_band) {
    const nlohmann::ordered_json nominal = BandReadoutJson(*report.nominal_band);
    for (const auto& [key, v] : nominal.items()) readout["nominal_" + key] = v;
  }
  const std::string text = readout.dump(2);
  for (const char c : text) {
    out += c;
    if (c == '\n') out += "  ";
  }
}

void JsonTail(std::string& out, const ResponseReport& report, std::size_t point_count) {
  out += point_count == 0 ? "]" : "\n  ]";
  out += ",\n  \"readout\": ";
  if (report.band) {
    AppendBandReadout(out, report);
    out += "\n}\n";
    return;
  }
  out += "{";
  bool first = true;
  AppendReadout(out, report.readout, "", first);
  if (report.nominal) {
    const NominalComparison& c = *report.nominal;
    AppendReadout(out, c.readout, "nominal_", first);
    if (c.stopband_hz) {
      AppendMember(out, kReadoutIndent, "stopband_hz", *c.stopband_hz, false);
      AppendMember(out, kReadoutIndent, "attenuation_fs_db", c.stopband_attenuation_db, false);
      AppendMember(out, kReadoutIndent, "nominal_attenuation_fs_db",
                   c.nominal_stopband_attenuation_db, false);
    }
  }
  out += "\n  }\n}\n";
}

}  // namespace

const TextFormat kTableFormat = {TableHead, TableRows, TableTail};
const TextFormat kCsvFormat = {CsvHead, CsvRows, CsvTail};
const TextFormat kJsonFormat = {JsonHead, JsonRows, JsonTail};

PointBlock WholeReport(const ResponseReport& report) {
  PointBlock block;
  block.points = report.points;
  if (report.nominal) block.nominal = report.nominal->points;
  return block;
}

std::string RenderText(const TextFormat& format, const ResponseReport& report) {
  std::string text;
  format.head(text, report);
  format.rows(text, WholeReport(report));
  format.tail(text, report, report.points.size());
  return text;
}

std::string RenderTable(const ResponseReport& report) { return RenderText(kTableFormat, report); }
std::string RenderCsv(const ResponseReport& report) { return RenderText(kCsvFormat, report); }
std::string RenderJson(const ResponseReport& report) { return RenderText(kJsonFormat, report); }

}  // namespace zd
