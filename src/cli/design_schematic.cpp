// The ladder and title a design's schematics are drawn from, and the writer
// of each schematic format.
#include "cli/design_schematic.h"

#include <fmt/format.h>

#include "deck/realised_deck_writer.h"
#include "filter/realised_model_ladder.h"
#include "views/kicad_schematic.h"
#include "views/ltspice_schematic.h"
#include "views/si_format.h"
#include "views/svg_schematic.h"
#include "views/text_schematic.h"

namespace zd {
namespace {

// Enough digits that the title tells apart what the options tell apart.
constexpr int kTitleDigits = 7;

std::string TitleNumber(double value) { return fmt::format("{:.{}g}", value, kTitleDigits); }

SchematicDesign SchematicOf(const Design& design, const Ladder& ladder) {
  return {&ladder, SchematicTitle(design), design.band};
}

}  // namespace

Ladder SchematicLadder(const Design& design) {
  if (!IsLowPass(design)) return ModelForm(design.built_band_ladders, design.form);
  const Ladder nominal = LowPassLadderFromTable(design.elements, design.order, design.form);
  if (!design.parts.ChangesAnything()) return nominal;
  return RealiseModelLadder(nominal, design.parts, design.parameters.CutoffFrequency);
}

std::string SchematicTitle(const Design& design) {
  const DesignParameters& p = design.parameters;
  const bool butterworth = design.family == FilterFamily::kButterworth;
  std::string title = std::string(butterworth ? "Butterworth " : "Tchebychev ") +
                      std::string(BandName(design.band.kind)) + ", order " +
                      std::to_string(design.order);
  if (!butterworth) title += fmt::format(", {:g} dB ripple", double{p.PassbandRipple});
  title += ", " + SiShort(p.SourceResistance, kTitleDigits, "ohm");
  if (IsTwoEdgeBand(design.band.kind)) {
    title += ", f1 " + SiShort(design.band.lower_hz, kTitleDigits, "Hz") + ", f2 " +
             SiShort(design.band.upper_hz, kTitleDigits, "Hz");
  } else {
    title += ", fc " + SiShort(design.band.cutoff_hz, kTitleDigits, "Hz");
  }
  title += design.form == LadderForm::kShuntCapacitorInput ? ", shunt first" : ", series first";
  const PartChoice& parts = design.parts;
  if (parts.capacitor_series || parts.inductor_series) title += ", " + StandardSeriesText(parts);
  if (parts.inductor_q) title += ", QL " + TitleNumber(*parts.inductor_q);
  if (parts.capacitor_q) title += ", QC " + TitleNumber(*parts.capacitor_q);
  return title;
}

std::string DesignSchematic(const Design& design, DesignFormat format, SchematicCharset charset) {
  const Ladder ladder = SchematicLadder(design);
  const SchematicDesign drawn = SchematicOf(design, ladder);
  switch (format) {
    case DesignFormat::kKicad:
      return RenderKicadSchematic(drawn);
    case DesignFormat::kLtspice:
      return RenderLtspiceSchematic(drawn);
    default:
      return RenderTextSchematic(drawn, charset);
  }
}

std::string DesignSvgSchematic(const Design& design) {
  const Ladder ladder = SchematicLadder(design);
  return RenderSvgSchematic(SchematicOf(design, ladder));
}

}  // namespace zd
