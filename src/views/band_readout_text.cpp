// Band readout lines and fields.
#include "views/band_readout_text.h"

#include <fmt/format.h>

#include <cmath>

#include "views/si_format.h"

namespace zd {
namespace {

constexpr int kFrequencyDigits = 5;
constexpr int kDelayDigits = 4;

std::string Decibels(double db) { return fmt::format("{:.3f} dB", db); }
std::string Hz(double f) { return SiQuantity(f, kFrequencyDigits, "Hz"); }
std::string Hz(const std::optional<double>& f) { return f ? Hz(*f) : std::string("none"); }

nlohmann::ordered_json Value(double v) {
  return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr);
}
nlohmann::ordered_json Value(const std::optional<double>& v) {
  return v ? Value(*v) : nlohmann::ordered_json(nullptr);
}

constexpr std::size_t kLineWidth = 80;
constexpr std::string_view kGap = "   ";

using Group = std::vector<std::string>;

// Each group starts a line and runs on to further lines where its pieces
// do not fit in one.
std::vector<std::string> Packed(const std::vector<Group>& groups) {
  std::vector<std::string> lines;
  for (const Group& group : groups) {
    std::string line;
    for (const std::string& piece : group) {
      if (!line.empty() && line.size() + kGap.size() + piece.size() > kLineWidth) {
        lines.push_back(line);
        line.clear();
      }
      if (!line.empty()) line += kGap;
      line += piece;
    }
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// "attenuation 24.082 dB at fc/2", "37.201 dB at fc/3", or the same at
// each fs.
Group Attenuations(const BandReadout& r, const std::vector<std::string>& names) {
  Group pieces;
  for (std::size_t i = 0; i < r.attenuations.size(); ++i) {
    const std::string at = i < names.size() ? names[i] : Hz(r.attenuations[i].frequency_hz);
    pieces.push_back((i == 0 ? "attenuation " : "") + Decibels(r.attenuations[i].attenuation_db) +
                     " at " + at);
  }
  return pieces;
}

// The names of the default attenuation frequencies, when no fs was given.
std::vector<std::string> DefaultNames(const BandReadout& r) {
  if (r.at_stopbands) return {};
  if (r.band.kind == BandKind::kHighPass) return {"fc/2", "fc/3"};
  if (r.band.kind == BandKind::kBandPass) {
    if (r.attenuations.size() == 2) return {"f0-bw", "f0+bw"};
    return {"f0+bw"};
  }
  return {};
}

Group Joined(Group a, const Group& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

std::vector<std::string> BandReadoutLines(const BandReadout& r, std::string_view label) {
  const double f0 = BandCentreHz(r.band);
  const Group attenuation = Attenuations(r, DefaultNames(r));
  std::vector<Group> groups;
  switch (r.band.kind) {
    case BandKind::kLowPass:
      break;
    case BandKind::kHighPass:
      groups = {{"fc " + Hz(r.band.cutoff_hz), "-3 dB at " + Hz(r.lower_half_power_hz),
                 "ripple fc..100fc " + Decibels(r.ripple_db)},
                attenuation};
      break;
    case BandKind::kBandPass: {
      std::string width = "none";
      if (r.lower_half_power_hz && r.upper_half_power_hz) {
        width = Hz(*r.upper_half_power_hz - *r.lower_half_power_hz);
      }
      groups = {
          {"f0 " + Hz(f0), "-3 dB " + Hz(r.lower_half_power_hz) + " to " +
                               Hz(r.upper_half_power_hz) + " (" + width + ")"},
          Joined({"ripple f1..f2 " + Decibels(r.ripple_db)}, attenuation),
          {"group delay " + SiQuantity(r.centre_delay_s, kDelayDigits, "s") + " at f0",
           "peak " + SiQuantity(r.peak_delay_s, kDelayDigits, "s") + " at " + Hz(r.peak_delay_hz)}};
      break;
    }
    case BandKind::kBandStop:
      groups = {{"f0 " + Hz(f0),
                 "-3 dB edges " + Hz(r.lower_half_power_hz) + " and " + Hz(r.upper_half_power_hz),
                 "ripple outside " + Decibels(r.ripple_db)},
                {"loss " + Decibels(r.centre_loss_db) + " at f0",
                 "least loss f1..f2 " + Decibels(r.least_stopband_loss.attenuation_db) + " at " +
                     Hz(r.least_stopband_loss.frequency_hz)},
                attenuation};
      break;
  }
  if (!label.empty() && !groups.empty() && !groups.front().empty()) {
    groups.front().front() = std::string(label) + groups.front().front();
  }
  return Packed(groups);
}

nlohmann::ordered_json BandReadoutJson(const BandReadout& r) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  if (IsTwoEdgeBand(r.band.kind)) {
    json["lower_hz"] = Value(r.band.lower_hz);
    json["upper_hz"] = Value(r.band.upper_hz);
    json["centre_hz"] = Value(BandCentreHz(r.band));
    json["lower_half_power_hz"] = Value(r.lower_half_power_hz);
    json["upper_half_power_hz"] = Value(r.upper_half_power_hz);
  } else {
    json["cutoff_hz"] = Value(r.band.cutoff_hz);
    json["half_power_hz"] = Value(r.lower_half_power_hz);
  }
  json["passband_max_db"] = Value(r.passband_max_db);
  json["passband_min_db"] = Value(r.passband_min_db);
  json["ripple_db"] = Value(r.ripple_db);
  nlohmann::ordered_json at = nlohmann::ordered_json::array();
  for (const AttenuationAt& a : r.attenuations) {
    at.push_back(
        {{"frequency_hz", Value(a.frequency_hz)}, {"attenuation_db", Value(a.attenuation_db)}});
  }
  json["attenuations"] = at;
  if (r.band.kind == BandKind::kBandPass) {
    json["centre_group_delay_s"] = Value(r.centre_delay_s);
    json["peak_group_delay_s"] = Value(r.peak_delay_s);
    json["peak_group_delay_hz"] = Value(r.peak_delay_hz);
  }
  if (r.band.kind == BandKind::kBandStop) {
    json["centre_loss_db"] = Value(r.centre_loss_db);
    json["least_stopband_loss_db"] = Value(r.least_stopband_loss.attenuation_db);
    json["least_stopband_loss_hz"] = Value(r.least_stopband_loss.frequency_hz);
  }
  return json;
}

}  // namespace zd
