// Records from the label and element tables; JSON through nlohmann/json with
// single-precision numbers, CSV with the same shortest texts.
#include "views/design_records.h"

#include <array>
#include <sstream>

#include "text/shortest_single.h"
#include "views/float_json.h"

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

std::vector<ElementRecord> LadderRecords(const Design& design, LadderForm form) {
  const FilterOrder n = design.order;
  const FormColumns& columns = ColumnsOf(form);
  std::vector<ElementRecord> records;
  for (int row = 0; row <= n + 1; ++row) {
    ElementRecord r;
    r.name = design.labels[row][columns.label_column];
    r.kind = KindOf(r.name, row, n);
    std::istringstream nodes(design.labels[row][columns.node_column]);
    nodes >> r.node_a >> r.node_b;
    r.value = design.elements[row][ElementColumn(form)];
    records.push_back(std::move(r));
  }
  return records;
}

std::string DesignJson(const Design& design) {
  const FilterOrder n = design.order;
  const bool tchebychev = design.family == FilterFamily::kTchebychev;
  FloatJson json = FloatJson::object();
  json["family"] = tchebychev ? "tchebychev" : "butterworth";
  json["order"] = static_cast<int>(n);
  if (tchebychev) json["ripple_db"] = design.parameters.PassbandRipple;
  json["source_ohms"] = design.parameters.SourceResistance;
  json["cutoff_hz"] = design.parameters.CutoffFrequency;
  FloatJson g = FloatJson::array();
  for (int k = 0; k <= n + 1; ++k) g.push_back(design.prototype[k]);
  json["g"] = std::move(g);
  FloatJson ladders = FloatJson::object();
  for (const FormColumns& columns : kFormColumns) {
    FloatJson rows = FloatJson::array();
    const RealisedLadder& realised = RealisedForm(design.realised, columns.form);
    int row = 0;
    for (const ElementRecord& r : LadderRecords(design, columns.form)) {
      FloatJson record = {{"name", r.name},
                          {"kind", KindName(r.kind)},
                          {"nodes", {r.node_a, r.node_b}},
                          {"value", r.value}};
      AddPartFields(design.parts, realised.rows[row++], record);
      rows.push_back(std::move(record));
    }
    ladders[std::string(columns.name)] = std::move(rows);
  }
  json["ladders"] = std::move(ladders);
  return json.dump(2) + "\n";
}

std::string DesignCsv(const Design& design) {
  const bool parts = design.parts.ChangesAnything();
  std::string text = "form,name,kind,node_a,node_b,value";
  text += parts ? ",standard,error_percent,loss_ohms\n" : "\n";
  for (const FormColumns& columns : kFormColumns) {
    const RealisedLadder& realised = RealisedForm(design.realised, columns.form);
    int row = 0;
    for (const ElementRecord& r : LadderRecords(design, columns.form)) {
      text += std::string(columns.name) + "," + r.name + "," + std::string(KindName(r.kind)) + "," +
              std::to_string(r.node_a) + "," + std::to_string(r.node_b) + "," +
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
