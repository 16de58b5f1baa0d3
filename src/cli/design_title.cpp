// The pieces of a design's title.
#include "cli/design_title.h"

#include <fmt/format.h>

#include "cli/option_values.h"
#include "deck/realised_deck_writer.h"
#include "views/si_format.h"

namespace zd {
namespace {

std::string TitleNumber(double value) { return fmt::format("{:.{}g}", value, kTitleDigits); }

}  // namespace

std::string FamilyBandOrderText(const Design& design) {
  std::string text =
      std::string(design.family == FilterFamily::kButterworth ? "Butterworth " : "Tchebychev ") +
      std::string(BandName(design.band.kind)) + ", order " + std::to_string(design.order);
  if (design.family == FilterFamily::kTchebychev) {
    text += fmt::format(", {:g} dB ripple", double{design.parameters.PassbandRipple});
  }
  return text;
}

std::string BandFrequenciesText(const FilterBand& band) {
  if (IsTwoEdgeBand(band.kind)) {
    return ", f1 " + SiShort(band.lower_hz, kTitleDigits, "Hz") + ", f2 " +
           SiShort(band.upper_hz, kTitleDigits, "Hz");
  }
  return ", fc " + SiShort(band.cutoff_hz, kTitleDigits, "Hz");
}

std::string PartsText(const PartChoice& parts) {
  std::string text;
  if (parts.capacitor_series || parts.inductor_series) text += ", " + StandardSeriesText(parts);
  if (parts.inductor_q) text += ", QL " + TitleNumber(*parts.inductor_q);
  if (parts.capacitor_q) text += ", QC " + TitleNumber(*parts.capacitor_q);
  return text;
}

std::string DesignTitle(const Design& design) {
  return FamilyBandOrderText(design) + ", " +
         SiShort(design.parameters.SourceResistance, kTitleDigits, "ohm") +
         BandFrequenciesText(design.band) +
         (design.form == LadderForm::kShuntCapacitorInput ? ", shunt first" : ", series first") +
         PartsText(design.parts);
}

}  // namespace zd
