// A heading line and one line each for the nominal circuit, the realised one
// and their difference: the -3 dB frequency, the ripple from DC to fc, the
// attenuation at fs (or at 2 fc and 3 fc), the lowest return loss from DC to
// fc and the loss at DC.
#include "views/comparison_readout.h"

#include <fmt/format.h>

#include <cmath>

#include "views/band_readout_text.h"
#include "views/readout_text.h"
#include "views/si_format.h"

namespace zd {
namespace {

constexpr int kLabelWidth = 9;
constexpr int kFrequencyWidth = 13;
constexpr int kLevelWidth = 11;
constexpr int kFrequencyDigits = 5;

struct Figures {
  std::optional<double> half_power_hz;
  double ripple_db;
  std::vector<double> attenuations_db;  // at fs, or at 2 fc and 3 fc
  double min_return_loss_db;
  double dc_loss_db;
};

Figures Read(const ResponseReadout& r, const std::optional<double>& at_fs) {
  Figures f{r.half_power_hz, r.ripple_db, {}, r.min_return_loss_db, -r.dc_gain_db};
  f.attenuations_db = at_fs ? std::vector<double>{*at_fs}
                            : std::vector<double>{r.attenuation_2fc_db, r.attenuation_3fc_db};
  return f;
}

std::string Cell(const std::string& text, int width) { return fmt::format("{:>{}}", text, width); }

std::string Level(double db, bool signed_change) {
  return signed_change ? fmt::format("{:+.3f} dB", db) : fmt::format("{:.3f} dB", db);
}

std::string Frequency(const std::optional<double>& hz) {
  return hz ? SiQuantity(*hz, kFrequencyDigits, "Hz") : std::string("none");
}

std::string FrequencyChange(const std::optional<double>& from, const std::optional<double>& to) {
  if (!from || !to) return "-";
  const double change = *to - *from;
  const std::string magnitude = SiQuantity(std::abs(change), kFrequencyDigits, "Hz");
  return (change < 0 ? "-" : "+") + magnitude;
}

std::string Row(const std::string& label, const std::string& half_power,
                const std::vector<std::string>& levels) {
  std::string line = fmt::format("{:<{}}", label, kLabelWidth) + Cell(half_power, kFrequencyWidth);
  for (const std::string& level : levels) line += Cell(level, kLevelWidth);
  return line;
}

std::vector<std::string> Levels(const Figures& f, bool signed_change) {
  std::vector<std::string> levels = {Level(f.ripple_db, signed_change)};
  for (double a : f.attenuations_db) levels.push_back(Level(a, signed_change));
  levels.push_back(Level(f.min_return_loss_db, signed_change));
  levels.push_back(Level(f.dc_loss_db, signed_change));
  return levels;
}

// The band's readout of the circuit analysed, the nominal circuit's below
// it when there is one (prefixed "nominal"), then the notes.
std::vector<std::string> BandReportLines(const ResponseReport& report) {
  // Beside the nominal circuit, its first line (the band's edges) follows
  // the realised circuit's readout.
  std::vector<std::string> lines =
      BandReadoutLines(*report.band, report.nominal_band ? "realised: " : "");
  if (report.nominal_band) {
    lines.push_back(BandReadoutLines(*report.nominal_band, "nominal:  ").front());
  }
  lines.insert(lines.end(), report.notes.begin(), report.notes.end());
  return lines;
}

}  // namespace

std::vector<std::string> ReportReadoutLines(const ResponseReport& report) {
  if (report.band) return BandReportLines(report);
  if (!report.nominal) return ReadoutLines(report.readout);
  const NominalComparison& c = *report.nominal;
  const bool at_fs = c.stopband_hz.has_value();
  const Figures nominal =
      Read(c.readout, at_fs ? std::optional(c.nominal_stopband_attenuation_db) : std::nullopt);
  const Figures realised =
      Read(report.readout, at_fs ? std::optional(c.stopband_attenuation_db) : std::nullopt);
  Figures change{std::nullopt,
                 realised.ripple_db - nominal.ripple_db,
                 {},
                 realised.min_return_loss_db - nominal.min_return_loss_db,
                 realised.dc_loss_db - nominal.dc_loss_db};
  for (std::size_t i = 0; i < nominal.attenuations_db.size(); ++i) {
    change.attenuations_db.push_back(realised.attenuations_db[i] - nominal.attenuations_db[i]);
  }

  std::vector<std::string> headings = {"ripple"};
  if (at_fs) {
    headings.push_back("at fs");
  } else {
    headings.insert(headings.end(), {"at 2fc", "at 3fc"});
  }
  headings.insert(headings.end(), {"min RL", "DC loss"});
  return {
      Row("", "-3 dB", headings),
      Row("nominal", Frequency(nominal.half_power_hz), Levels(nominal, false)),
      Row("realised", Frequency(realised.half_power_hz), Levels(realised, false)),
      Row("change", FrequencyChange(nominal.half_power_hz, realised.half_power_hz),
          Levels(change, true)),
  };
}

}  // namespace zd
