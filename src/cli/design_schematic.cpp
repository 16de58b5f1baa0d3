// The ladder and title a design's schematics are drawn from, and the writer
// of each schematic format.
#include "cli/design_schematic.h"

#include "cli/design_title.h"
#include "filter/realised_model_ladder.h"
#include "views/kicad_schematic.h"
#include "views/ltspice_schematic.h"
#include "views/svg_schematic.h"
#include "views/text_schematic.h"

namespace zd {
namespace {

SchematicDesign SchematicOf(const Design& design, const Ladder& ladder) {
  return {&ladder, DesignTitle(design), design.band};
}

}  // namespace

Ladder SchematicLadder(const Design& design) {
  if (!IsLowPass(design)) return ModelForm(design.built_band_ladders, design.form);
  const Ladder nominal = LowPassLadderFromTable(design.elements, design.order, design.form);
  if (!design.parts.ChangesAnything()) return nominal;
  return RealiseModelLadder(nominal, design.parts, design.parameters.CutoffFrequency);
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
