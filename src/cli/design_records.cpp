// Records from the label and element tables; JSON through nlohmann/json with
// single-precision numbers, CSV with the same shortest texts.
#include "cli/design_records.h"

#include <array>
#include <sstream>

#include "cli/float_json.h"
#include "deck/netlist_labels_builder.h"
#include "text/shortest_single.h"

namespace zd {
namespace {

struct FormColumns {
  LadderForm form;
  std::string_view name;  // as the --form option and the outputs call it
  int label_column;
  int node_column;
};

constexpr auto kFormColumns = std::to_array<FormColumns>({
    {LadderForm::kShuntCapacitorInput, "shunt", 1, 0},
    {LadderForm::kSeriesInductorInput, "series", 2, 3},
});

const FormColumns& ColumnsOf(LadderForm form) {
  return form == kFormColumns[0].form ? kFormColumns[0] : kFormColumns[1];
}

ElementKind KindOf(std::string_view name, int row, FilterOrder n) {
  if (row == 0 || row == n + 1) return ElementKind::kResistor;
  return name.starts_with('C') ? ElementKind::kCapacitor : ElementKind::kInductor;
}

// With standard values every row gains the value bought and its error (a
// termination or a kind without a series keeps its value, error 0); a part
// with a Q gains its loss resistor, in series with an inductor and across a
// capacitor.
void AddPartFields(const PartChoice& parts, const RealisedPart& part, FloatJson& record) {
  if (parts.capacitor_series || parts.inductor_series) {
    record["standard"] = part.value;
    record["error_percent"] = part.error_percent;
  }
  if (part.loss_ohms != 0.0f) {
    record["loss_ohms"] = part.loss_ohms;
    record["loss"] = part.kind == ElementKind::kInductor ? "series" : "parallel";
  }
}

}  // namespace

void FillDeckLabels(const DesignRequest& request, ProgramState& state) {
  BuildNetlistLabels(request.order, state.labels);
}

std::string_view KindName(ElementKind kind) {
  switch (kind) {
    case ElementKind::kResistor:
      return "resistor";
    case ElementKind::kCapacitor:
      return "capacitor";
    case ElementKind::kInductor:
      return "inductor";
  }
  return {};
}

std::vector<ElementRecord> LadderRecords(FilterOrder n, LadderForm form,
                                         const ProgramState& state) {
  const FormColumns& columns = ColumnsOf(form);
  std::vector<ElementRecord> records;
  for (int row = 0; row <= n + 1; ++row) {
    ElementRecord r;
    r.name = state.labels[row][columns.label_column];
    r.kind = KindOf(r.name, row, n);
    std::istringstream nodes(state.labels[row][columns.node_column]);
    nodes >> r.node_a >> r.node_b;
    r.value = state.elements[row][ElementColumn(form)];
    records.push_back(std::move(r));
  }
  return records;
}

std::string DesignJson(const DesignRequest& request, ProgramState& state) {
  FillDeckLabels(request, state);
  const FilterOrder n = request.order;
  const bool tchebychev = request.family == FilterFamily::kTchebychev;
  FloatJson design = FloatJson::object();
  design["family"] = tchebychev ? "tchebychev" : "butterworth";
  design["order"] = static_cast<int>(n);
  if (tchebychev) design["ripple_db"] = state.design.PassbandRipple;
  design["source_ohms"] = state.design.SourceResistance;
  design["cutoff_hz"] = state.design.CutoffFrequency;
  FloatJson g = FloatJson::array();
  for (int k = 0; k <= n + 1; ++k) g.push_back(state.prototype[k]);
  design["g"] = std::move(g);
  FloatJson ladders = FloatJson::object();
  for (const FormColumns& columns : kFormColumns) {
    FloatJson rows = FloatJson::array();
    const RealisedLadder& realised = RealisedForm(state, columns.form);
    int row = 0;
    for (const ElementRecord& r : LadderRecords(n, columns.form, state)) {
      FloatJson record = {{"name", r.name},
                          {"kind", KindName(r.kind)},
                          {"nodes", {r.node_a, r.node_b}},
                          {"value", r.value}};
      AddPartFields(request.parts, realised.rows[row++], record);
      rows.push_back(std::move(record));
    }
    ladders[std::string(columns.name)] = std::move(rows);
  }
  design["ladders"] = std::move(ladders);
  return design.dump(2) + "\n";
}

std::string DesignCsv(const DesignRequest& request, ProgramState& state) {
  FillDeckLabels(request, state);
  const bool parts = request.parts.ChangesAnything();
  std::string text = "form,name,kind,node_a,node_b,value";
  text += parts ? ",standard,error_percent,loss_ohms\n" : "\n";
  for (const FormColumns& columns : kFormColumns) {
    const RealisedLadder& realised = RealisedForm(state, columns.form);
    int row = 0;
    for (const ElementRecord& r : LadderRecords(request.order, columns.form, state)) {
      text += std::string(columns.name) + "," + r.name + "," + std::string(KindName(r.kind)) +
              "," + std::to_string(r.node_a) + "," + std::to_string(r.node_b) + "," +
              ShortestSingleText(r.value);
      const RealisedPart& part = realised.rows[row++];
      if (parts) {
        text += "," + ShortestSingleText(part.value) + "," +
                ShortestSingleText(part.error_percent) + "," + ShortestSingleText(part.loss_ohms);
      }
      text += "\n";
    }
  }
  return text;
}

}  // namespace zd
