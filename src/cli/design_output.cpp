// The table and deck outputs through the same writers as the screens; the
// other formats through their writers.
#include "cli/design_output.h"

#include "cli/design_schematic.h"
#include "deck/circuit_table_lines.h"
#include "deck/coefficient_lines.h"
#include "deck/deck_writer.h"
#include "deck/ladder_deck_writer.h"
#include "deck/realised_deck_writer.h"
#include "views/band_design_views.h"
#include "views/design_records.h"
#include "views/parts_table.h"
#include "text/buffer_target.h"
#include "text/output_channel.h"

namespace zd {
namespace {

constexpr std::string_view kTextLineEnd = "\n";

// The screens start the coefficient heading in column 2, the coefficients in
// column 7 and the circuit table in column 2.
constexpr int kHeadingIndent = 1;
constexpr int kCoefficientIndent = 6;
constexpr int kTableIndent = 1;

// Plain text lines as a screen shows them: each line shifted to its column,
// without the blanks a screen row ends in.
class IndentedLines final : public TextTarget {
 public:
  explicit IndentedLines(std::string& text) : text_(text) {}
  void SetIndent(int blanks) { indent_ = blanks; }
  void Put(std::string_view bytes) override {
    if (line_.empty()) line_.assign(static_cast<std::size_t>(indent_), ' ');
    line_.append(bytes);
  }
  void EndLine() override {
    const std::size_t end = line_.find_last_not_of(' ');
    text_.append(line_, 0, end == std::string::npos ? 0 : end + 1);
    text_.append(kTextLineEnd);
    line_.clear();
  }
  int LineWidth() const override { return 0; }
  int Column() const override { return 1; }

 private:
  std::string& text_;
  std::string line_;
  int indent_ = 0;
};

}  // namespace

std::string DesignTable(const Design& design) {
  if (!IsLowPass(design)) return BandDesignTable(design);
  std::string text;
  IndentedLines lines(text);
  const DesignParameters& p = design.parameters;
  const CoefficientDesign coefficients{.family = design.family,
                                       .order = design.order,
                                       .passband_ripple = p.PassbandRipple,
                                       .prototype = &design.prototype};
  lines.SetIndent(kHeadingIndent);
  WriteCoefficientHeading(lines, coefficients);
  lines.SetIndent(kCoefficientIndent);
  WriteCoefficientRows(lines, coefficients);
  lines.EndLine();

  // The circuit table shows the screen's labels, not the deck's names.
  NetlistLabels display{};
  WriteDisplayLabels(design.order, display);
  lines.SetIndent(kTableIndent);
  WriteTableLines(lines, {.family = design.family,
                          .order = design.order,
                          .cutoff_frequency = p.CutoffFrequency,
                          .passband_ripple = p.PassbandRipple,
                          .labels = &display,
                          .elements = &design.elements});
  if (design.parts.ChangesAnything()) {
    text += PartsTable(design.parts, design.order, design.realised);
  }
  return text;
}

std::string DesignDeck(const Design& design) {
  BufferTarget deck(kFileLineEnd);
  const DesignParameters& p = design.parameters;
  if (!IsLowPass(design)) {
    WriteLadderDeck(deck, {.family = design.family,
                           .order = design.order,
                           .passband_ripple = p.PassbandRipple,
                           .form = design.form,
                           .source_resistance = p.SourceResistance,
                           .band = design.band,
                           .ladder = &ModelForm(design.band_ladders, design.form),
                           .choice = design.parts});
    return deck.Text();
  }
  const DeckDesign deck_design{.family = design.family,
                               .form = design.form,
                               .order = design.order,
                               .source_resistance = p.SourceResistance,
                               .cutoff_frequency = p.CutoffFrequency,
                               .passband_ripple = p.PassbandRipple,
                               .labels = &design.labels,
                               .elements = &design.elements};
  if (design.parts.ChangesAnything()) {
    WriteRealisedDeck(deck, deck_design, RealisedForm(design.realised, design.form), design.parts);
  } else {
    WriteDeck(deck, deck_design);
  }
  return deck.Text();
}

std::string DesignOutput(const DesignRequest& request) {
  switch (request.format) {
    case DesignFormat::kTable:
      return DesignTable(request.design);
    case DesignFormat::kDeck:
      return DesignDeck(request.design);
    case DesignFormat::kJson:
      return IsLowPass(request.design) ? DesignJson(request.design)
                                       : BandDesignJson(request.design);
    case DesignFormat::kCsv:
      return IsLowPass(request.design) ? DesignCsv(request.design) : BandDesignCsv(request.design);
    case DesignFormat::kSchematic:
    case DesignFormat::kKicad:
    case DesignFormat::kLtspice:
      return DesignSchematic(request.design, request.format, request.charset);
  }
  return {};
}

}  // namespace zd
