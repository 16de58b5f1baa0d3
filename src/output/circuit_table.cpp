// The on-screen circuit table.
#include "output/circuit_table.h"

#include "output/field_template.h"
#include "output/netlist_labels_builder.h"
#include "output/output_channel.h"
#include "shell/screen_helpers.h"
#include "shell/session.h"

namespace zd {
namespace {

constexpr int kTableColumn = 2;

// One 30-character half of a ladder row; the row's four items run the
// template twice, so the right-hand form starts under "SERIES".
constexpr std::string_view kRowTemplate = " \\     \\    ##.######^^^^     ";
constexpr std::string_view kColumnHeading = " SHUNT CAPACITOR INPUT         SERIES INDUCTOR INPUT";

// Every line starts in column 2 of its row; the rest of the row is left as
// it was, so the table needs a cleared work area under it.
void StartLine(Session& session) { session.console.Locate(session.console.Row(), kTableColumn); }

}  // namespace

void WriteTableLines(Session& session, TextTarget& channel, std::string_view kind, FilterOrder n,
                     const NetlistLabels& labels, const ElementTable& elements) {
  const DesignParameters& design = session.state.design;
  session.console.Locate(kWorkAreaTop, kTableColumn);
  if (kind == "b") {
    FormatTemplate(channel, "&##", {" BUTTERWORTH LOWPASS FILTER       ORDER : ", int{n}});
    StartLine(session);
    FormatTemplate(channel, "&##.######^^^^&",
                   {" 3 dB Cutoff Frequency: ", design.CutoffFrequency, " Hz"});
  } else {
    FormatTemplate(channel, "&##", {" TCHEBYCHEV LOWPASS FILTER           ORDER : ", int{n}});
    StartLine(session);
    FormatTemplate(channel, "&#.###&  &##.######^^^^&",
                   {" Passband Ripple = ", design.PassbandRipple, " dB",
                    " Cutoff Frequency: ", design.CutoffFrequency, " Hz"});
  }
  StartLine(session);
  FormatTemplate(channel, "&", {""});
  StartLine(session);
  FormatTemplate(channel, "&", {kColumnHeading});
  for (int i = 0; i <= n + 1; ++i) {
    StartLine(session);
    FormatTemplate(channel, kRowTemplate,
                   {labels[i][1], elements[i][1], labels[i][2], elements[i][2]});
  }
}

void ShowCircuitTable(Session& session, FilterOrder n, const ElementTable& elements,
                      NetlistLabels& labels, std::string_view kind) {
  labels[0][1] = labels[0][2] = "Ro    = ";
  labels[n + 1][1] = labels[n + 1][2] = "Rload = ";
  WriteElementLabels(n, " = ", labels);

  OutputChannel& channel = session.channel;
  channel.OpenForOutput("SCRN:");
  if (kind == "b" || kind == "t") WriteTableLines(session, channel, kind, n, labels, elements);
  channel.Close();
}

}  // namespace zd
