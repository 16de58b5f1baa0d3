// The deck writer: every line is one template over the design's values.
#include "deck/deck_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "filter/analysis_settings.h"
#include "filter/ladder_network.h"
#include "text/field_template.h"
#include "text/text_writer.h"

namespace zd {
namespace {

// The columns of the label and element tables that hold one ladder form.
struct DeckForm {
  LadderForm form;
  std::string_view text;
  int name_column;
  int node_column;
};

constexpr std::array<DeckForm, 2> kForms = {{
    {LadderForm::kShuntCapacitorInput, "   SHUNT CAPACITOR INPUT      ", 1, 0},
    {LadderForm::kSeriesInductorInput, "   SERIES INDUCTOR INPUT      ", 2, 3},
}};

// One title per family and form; the saved decks of the two forms differ in
// the blanks in front of ORDER, and the titles keep that.
struct DeckTitle {
  FilterFamily family;
  LadderForm form;
  std::string_view text;
};

constexpr std::array<DeckTitle, 4> kTitles = {{
    {FilterFamily::kButterworth, LadderForm::kShuntCapacitorInput,
     "BUTTERWORTH LOWPASS FILTER             ORDER : "},
    {FilterFamily::kButterworth, LadderForm::kSeriesInductorInput,
     "BUTTERWORTH LOWPASS FILTER            ORDER : "},
    {FilterFamily::kTchebychev, LadderForm::kShuntCapacitorInput,
     "TCHEBYCHEV LOWPASS FILTER           ORDER : "},
    {FilterFamily::kTchebychev, LadderForm::kSeriesInductorInput,
     "TCHEBYCHEV LOWPASS FILTER            ORDER : "},
}};

constexpr std::string_view kElementTemplate = "    \\     \\ \\     \\   ##.######^^^^     ";

const DeckForm& FindForm(LadderForm form) {
  return *std::find_if(kForms.begin(), kForms.end(),
                       [&](const DeckForm& f) { return f.form == form; });
}

const DeckTitle& FindTitle(FilterFamily family, LadderForm form) {
  return *std::find_if(kTitles.begin(), kTitles.end(),
                       [&](const DeckTitle& t) { return t.family == family && t.form == form; });
}

}  // namespace

int OutputNode(FilterOrder n, LadderForm form) { return LadderOutputNode(n, form); }

void WriteDeckTitle(TextTarget& target, const DeckDesign& design) {
  FormatTemplate(target, "&##", {FindTitle(design.family, design.form).text, int{design.order}});
}

void WriteDeckDescription(TextTarget& target, const DeckDesign& design) {
  const float fc = design.cutoff_frequency;
  if (design.family == FilterFamily::kButterworth) {
    FormatTemplate(target, "*&##.######^^^^&", {" 3 dB Cutoff : ", fc, " Hz"});
  } else {
    FormatTemplate(target, "*#.###&##.######^^^^&",
                   {design.passband_ripple, " dB Cutoff : ", fc, " Hz"});
  }
  FormatTemplate(target, "*&", {FindForm(design.form).text});
}

void WriteElementLine(TextTarget& target, std::string_view name, std::string_view nodes,
                      float value) {
  FormatTemplate(target, kElementTemplate, {name, nodes, value});
}

void WriteEndOfCircuit(TextTarget& target) { FormatTemplate(target, "*&", {"End of circuit"}); }

void WriteDeckBody(TextTarget& target, const DeckDesign& design) {
  const DeckForm& form = FindForm(design.form);
  const NetlistLabels& labels = *design.labels;
  const ElementTable& elements = *design.elements;
  const int value_column = ElementColumn(design.form);

  WriteDeckTitle(target, design);
  WriteDeckDescription(target, design);
  for (int i = 0; i <= design.order + 1; ++i) {
    WriteElementLine(target, labels[i][form.name_column], labels[i][form.node_column],
                     elements[i][value_column]);
  }
  WriteEndOfCircuit(target);
}

const std::string& DeckElementName(const DeckDesign& design, int row) {
  return (*design.labels)[row][FindForm(design.form).name_column];
}

const std::string& DeckNodePair(const DeckDesign& design, int row) {
  return (*design.labels)[row][FindForm(design.form).node_column];
}

void WriteAnalysisCards(TextTarget& target, const DeckDesign& design) {
  const AnalysisSettings s =
      DeriveAnalysisSettings(design.source_resistance, design.cutoff_frequency);
  FormatTemplate(target,
                 "IGEN 0 1 AC ##.####^^^^ PULSE(0 ##.####^^^^ 0 ##.##^^^^ ##.##^^^^ "
                 "##.###^^^^) ",
                 {s.source_current, s.source_current, s.edge, s.edge, s.pulse_width});
  FormatTemplate(target, ".AC DEC 50  ##.######^^^^  ##.######^^^^", {s.ac_start, s.ac_stop});
  FormatTemplate(target, ".TRAN  ##.######^^^^  ##.######^^^^", {s.edge, s.tran_stop});
  FormatTemplate(target, ".PROBE   V(1)   V(##)", {OutputNode(design.order, design.form)});
  WriteText(target, ".END");
  EndLine(target);
}

void WriteDeck(TextTarget& target, const DeckDesign& design) {
  WriteDeckBody(target, design);
  WriteAnalysisCards(target, design);
}

}  // namespace zd
