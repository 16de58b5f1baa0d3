// The circuit table's lines through the field templates.
#include "deck/circuit_table_lines.h"

#include <string_view>

#include "deck/netlist_labels_builder.h"
#include "text/field_template.h"

namespace zd {
namespace {

// One 30-character half of a ladder row; the row's four items run the
// template twice, so the right-hand form starts under "SERIES".
constexpr std::string_view kRowTemplate = " \\     \\    ##.######^^^^     ";
constexpr std::string_view kColumnHeading = " SHUNT CAPACITOR INPUT         SERIES INDUCTOR INPUT";

}  // namespace

void WriteDisplayLabels(FilterOrder n, NetlistLabels& labels) {
  labels[0][1] = labels[0][2] = "Ro    = ";
  labels[n + 1][1] = labels[n + 1][2] = "Rload = ";
  WriteElementLabels(n, " = ", labels);
}

void WriteTableLines(TextTarget& target, const TableDesign& design) {
  const NetlistLabels& labels = *design.labels;
  const ElementTable& elements = *design.elements;
  if (design.family == FilterFamily::kButterworth) {
    FormatTemplate(target, "&##",
                   {" BUTTERWORTH LOWPASS FILTER       ORDER : ", int{design.order}});
    FormatTemplate(target, "&##.######^^^^&",
                   {" 3 dB Cutoff Frequency: ", design.cutoff_frequency, " Hz"});
  } else {
    FormatTemplate(target, "&##",
                   {" TCHEBYCHEV LOWPASS FILTER           ORDER : ", int{design.order}});
    FormatTemplate(target, "&#.###&  &##.######^^^^&",
                   {" Passband Ripple = ", design.passband_ripple, " dB",
                    " Cutoff Frequency: ", design.cutoff_frequency, " Hz"});
  }
  FormatTemplate(target, "&", {""});
  FormatTemplate(target, "&", {kColumnHeading});
  for (int i = 0; i <= design.order + 1; ++i) {
    FormatTemplate(target, kRowTemplate,
                   {labels[i][1], elements[i][1], labels[i][2], elements[i][2]});
  }
}

}  // namespace zd
