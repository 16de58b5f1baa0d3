// The circuit table screen.
#include "screens/circuit_table.h"

#include "deck/circuit_table_lines.h"
#include "screens/placed_lines.h"
#include "screens/screen_helpers.h"
#include "screens/session.h"
#include "text/output_channel.h"

namespace zd {
namespace {

constexpr int kTableColumn = 2;

}  // namespace

void ShowCircuitTable(Session& session, FilterFamily family, FilterOrder n,
                      const ElementTable& elements, NetlistLabels& labels) {
  WriteDisplayLabels(n, labels);

  OutputChannel& channel = session.channel;
  channel.OpenForOutput(std::string(kScreenDevice));
  const DesignParameters& design = session.state.design;
  session.console.Locate(kWorkAreaTop, kTableColumn);
  ColumnTarget lines(session.console, channel, kTableColumn);
  WriteTableLines(lines, {.family = family,
                          .order = n,
                          .cutoff_frequency = design.CutoffFrequency,
                          .passband_ripple = design.PassbandRipple,
                          .labels = &labels,
                          .elements = &elements});
  channel.Close();
}

}  // namespace zd
