// The table and deck outputs through the same writers as the screens.
#include "cli/design_output.h"

#include "deck/circuit_table_lines.h"
#include "deck/coefficient_lines.h"
#include "deck/deck_writer.h"
#include "deck/realised_deck_writer.h"
#include "cli/design_records.h"
#include "cli/parts_table.h"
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

std::string DesignTable(const DesignRequest& request, ProgramState& state) {
  std::string text;
  IndentedLines lines(text);
  const CoefficientDesign coefficients{.family = request.family,
                                       .order = request.order,
                                       .passband_ripple = state.design.PassbandRipple,
                                       .prototype = &state.prototype};
  lines.SetIndent(kHeadingIndent);
  WriteCoefficientHeading(lines, coefficients);
  lines.SetIndent(kCoefficientIndent);
  WriteCoefficientRows(lines, coefficients);
  lines.EndLine();

  WriteDisplayLabels(request.order, state.labels);
  lines.SetIndent(kTableIndent);
  WriteTableLines(lines, {.family = request.family,
                          .order = request.order,
                          .cutoff_frequency = state.design.CutoffFrequency,
                          .passband_ripple = state.design.PassbandRipple,
                          .labels = &state.labels,
                          .elements = &state.elements});
  if (request.parts.ChangesAnything()) text += PartsTable(request, state);
  return text;
}

std::string DesignDeck(const DesignRequest& request, ProgramState& state) {
  FillDeckLabels(request, state);
  BufferTarget deck(kFileLineEnd);
  const DeckDesign design{.family = request.family,
                          .form = request.form,
                          .order = request.order,
                          .source_resistance = state.design.SourceResistance,
                          .cutoff_frequency = state.design.CutoffFrequency,
                          .passband_ripple = state.design.PassbandRipple,
                          .labels = &state.labels,
                          .elements = &state.elements};
  if (request.parts.ChangesAnything()) {
    WriteRealisedDeck(deck, design, RealisedForm(state, request.form), request.parts);
  } else {
    WriteDeck(deck, design);
  }
  return deck.Text();
}

std::string DesignOutput(const DesignRequest& request, ProgramState& state) {
  switch (request.format) {
    case DesignFormat::kTable:
      return DesignTable(request, state);
    case DesignFormat::kDeck:
      return DesignDeck(request, state);
    case DesignFormat::kJson:
      return DesignJson(request, state);
    case DesignFormat::kCsv:
      return DesignCsv(request, state);
  }
  return {};
}

}  // namespace zd
