// Readout lines.
#include "views/readout_text.h"

#include <fmt/format.h>

#include "views/si_format.h"

namespace zd {
namespace {

constexpr int kFrequencyDigits = 5;
constexpr int kDelayDigits = 4;

std::string Decibels(double db) { return fmt::format("{:.3f} dB", db); }

}  // namespace

std::vector<std::string> ReadoutLines(const ResponseReadout& r) {
  const std::string fc = SiQuantity(r.cutoff_hz, kFrequencyDigits, "Hz");
  const std::string half_power =
      r.half_power_hz ? "-3 dB at " + SiQuantity(*r.half_power_hz, kFrequencyDigits, "Hz")
      : r.dc_gain_db > HalfPowerGainDb() ? std::string("-3 dB not reached")
                                         : std::string("-3 dB already at DC");
  return {
      "fc " + fc + "   " + half_power + "   ripple DC..fc " + Decibels(r.ripple_db),
      "attenuation " + Decibels(r.attenuation_2fc_db) + " at 2fc   " +
          Decibels(r.attenuation_3fc_db) + " at 3fc",
      "lowest return loss DC..fc " + Decibels(r.min_return_loss_db) + " at " +
          SiQuantity(r.min_return_loss_hz, kFrequencyDigits, "Hz"),
      "group delay " + SiQuantity(r.dc_group_delay_s, kDelayDigits, "s") + " at DC   peak " +
          SiQuantity(r.peak_group_delay_s, kDelayDigits, "s") + " at " +
          SiQuantity(r.peak_group_delay_hz, kFrequencyDigits, "Hz"),
  };
}

}  // namespace zd
