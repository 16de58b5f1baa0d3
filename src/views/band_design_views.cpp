// The band design's rows come from the model's network, so that their
// names and nodes are those of the deck; values are the model's doubles, as
// the deck lists them, each the shortest text that reads back as the same
// double.
#include "views/band_design_views.h"

#include <fmt/format.h>

#include "deck/ladder_deck_writer.h"
#include "deck/realised_deck_writer.h"
#include <nlohmann/json.hpp>

#include "text/shortest_double.h"
#include "text/shortest_single.h"
#include "views/design_records.h"

namespace zd {
namespace {

struct FormSection {
  LadderForm form;
  std::string_view name;     // as --form and the records call it
  std::string_view heading;  // in the table
};

constexpr FormSection kFormSections[] = {
    {LadderForm::kShuntCapacitorInput, "shunt", "SHUNT ARM FIRST"},
    {LadderForm::kSeriesInductorInput, "series", "SERIES ARM FIRST"},
};

constexpr int kSpreadDigits = 5;

std::string_view BandKey(BandKind kind) {
  switch (kind) {
    case BandKind::kLowPass:
      return "lowpass";
    case BandKind::kHighPass:
      return "highpass";
    case BandKind::kBandPass:
      return "bandpass";
    case BandKind::kBandStop:
      return "bandstop";
  }
  return {};
}

std::string Sci(double v) { return fmt::format("{:.6E}", v); }

// The deck's element: its name, nodes and the arm it belongs to (0 for
// the terminations).
struct ModelRow {
  std::string name;
  ElementKind kind;
  int node_a;
  int node_b;
  double value;
  int arm;  // 1-based, 0 for a termination
  const LadderArm* of = nullptr;
  const LadderElement* built = nullptr;  // the part as bought
};

std::vector<ModelRow> ModelRows(const Ladder& nominal, const Ladder& built) {
  const Network network = BuildModelNetwork(nominal);
  std::vector<ModelRow> rows;
  for (const NetworkElement& e : network.elements) {
    ModelRow row{e.name, e.kind, e.node_a, e.node_b, e.value, 0};
    for (std::size_t a = 0; a < nominal.arms.size(); ++a) {
      const auto& elements = nominal.arms[a].elements;
      for (std::size_t k = 0; k < elements.size(); ++k) {
        if (elements[k].name != e.name) continue;
        row.arm = static_cast<int>(a) + 1;
        row.of = &nominal.arms[a];
        row.built = &built.arms[a].elements[k];
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

using Json = nlohmann::ordered_json;

// A typed value, stored as a single, as the decimal it was typed as.
double TypedDecimal(float v) { return std::stod(ShortestSingleText(v)); }

std::string Shortest(double v) {
  char digits[kShortestDoubleMaxChars];
  return std::string(digits, WriteShortestDouble(digits, v));
}

void AddBandFrequencies(const FilterBand& band, Json& json) {
  if (IsTwoEdgeBand(band.kind)) {
    json["lower_hz"] = band.lower_hz;
    json["upper_hz"] = band.upper_hz;
    json["centre_hz"] = BandCentreHz(band);
    json["bandwidth_hz"] = BandwidthHz(band);
  } else {
    json["cutoff_hz"] = band.cutoff_hz;
  }
}

double ErrorPercent(const LadderElement& e) { return (e.value / e.nominal - 1.0) * 100.0; }

std::string BandLines(const Design& d) {
  const FilterBand& b = d.band;
  const std::string edge = d.family == FilterFamily::kButterworth ? "3 dB" : "ripple";
  if (!IsTwoEdgeBand(b.kind)) {
    return fmt::format(" {} Cutoff Frequency:  {} Hz\n",
                       d.family == FilterFamily::kButterworth ? "3 dB" : "Ripple",
                       Sci(b.cutoff_hz));
  }
  return fmt::format(" Band edges ({}):  {} Hz to  {} Hz\n Centre:  {} Hz   Bandwidth:  {} Hz\n",
                     edge, Sci(b.lower_hz), Sci(b.upper_hz), Sci(BandCentreHz(b)),
                     Sci(BandwidthHz(b)));
}

std::string ArmLine(const LadderArm& arm, int k) {
  std::string line = fmt::format("   arm {:>2}  {:<6}  {:<12}", k, ArmPlacementName(arm.placement),
                                 ArmShapeName(arm.shape));
  for (const LadderElement& e : arm.elements) {
    line += fmt::format("  {:<4}= {}", e.name, Sci(e.value));
  }
  return line + "\n";
}

std::string PartsLines(const Design& d) {
  const PartChoice& choice = d.parts;
  std::string text = "\n Parts:";
  const bool series = choice.capacitor_series || choice.inductor_series;
  if (series) text += " standard values: " + StandardSeriesText(choice);
  if (series && (choice.inductor_q || choice.capacitor_q)) text += ";";
  if (choice.inductor_q || choice.capacitor_q) {
    text += std::string(" unloaded Q at ") + (IsTwoEdgeBand(d.band.kind) ? "f0" : "fc") + ": " +
            QualityText(choice);
  }
  text += "\n";
  for (const FormSection& section : kFormSections) {
    text += fmt::format("\n {}\n   {:<6} {:>14} {:>14} {:>9} {:>14}\n", section.heading, "part",
                        "nominal", "standard", "error %", "loss ohms");
    for (const LadderArm& arm : ModelForm(d.built_band_ladders, section.form).arms) {
      for (const LadderElement& e : arm.elements) {
        text += fmt::format("   {:<6} {:>14.6E} {:>14.6E} {:>+9.3f}", e.name, e.nominal, e.value,
                            ErrorPercent(e));
        if (e.loss_ohms != 0.0) {
          text += fmt::format(" {:>14.6E} {}", e.loss_ohms,
                              e.kind == ElementKind::kInductor ? "series" : "parallel");
        }
        text += "\n";
      }
    }
  }
  return text;
}

}  // namespace

std::string_view ArmPlacementName(ArmPlacement placement) {
  return placement == ArmPlacement::kSeries ? "series" : "shunt";
}

std::string_view ArmShapeName(ArmShape shape) {
  switch (shape) {
    case ArmShape::kInductor:
      return "L";
    case ArmShape::kCapacitor:
      return "C";
    case ArmShape::kSeriesLC:
      return "series LC";
    case ArmShape::kParallelLC:
      return "parallel LC";
    case ArmShape::kSeriesLCInSeriesWithParallelLC:
      return "series LC in series with parallel LC";
    case ArmShape::kSeriesLCInParallelWithParallelLC:
      return "series LC in parallel with parallel LC";
  }
  return {};
}

std::vector<std::string> SpreadLines(const Ladder& ladder) {
  std::vector<std::string> lines;
  std::string spreads;
  bool wide = false;
  for (ElementKind kind : {ElementKind::kInductor, ElementKind::kCapacitor}) {
    const std::optional<ValueSpread> s = SpreadOf(ladder, kind);
    if (!s) continue;
    if (!spreads.empty()) spreads += "   ";
    spreads += fmt::format("{} max/min {:.{}g}:1", kind == ElementKind::kInductor ? "L" : "C",
                           s->ratio, kSpreadDigits);
    wide = wide || s->ratio > kWideSpread;
  }
  lines.push_back("spread " + spreads);
  if (wide) {
    lines.push_back(fmt::format(
        "note: values more than {:g}:1 apart; builders use a coupled-resonator form", kWideSpread));
  }
  return lines;
}

std::string BandDesignTable(const Design& d) {
  std::string text = fmt::format(" NORMALIZED {} COEFFICIENTS: ORDER = {:>2}\n",
                                 HeadingFamilyName(d.family), d.order);
  for (std::size_t k = 0; k < d.band_prototype.size(); ++k) {
    text += fmt::format("      g{:>2}  =  {:.7g}\n", k, d.band_prototype[k]);
  }
  text += fmt::format("\n {} {} FILTER       ORDER : {:>2}\n", HeadingFamilyName(d.family),
                      HeadingBandName(d.band.kind), d.order);
  if (d.family == FilterFamily::kTchebychev) {
    text += fmt::format(" Passband ripple:  {:g} dB\n", double{d.parameters.PassbandRipple});
  }
  text += BandLines(d);
  for (const FormSection& section : kFormSections) {
    const Ladder& ladder = ModelForm(d.band_ladders, section.form);
    text += fmt::format("\n {}\n   Ro    =  {}\n", section.heading, Sci(ladder.source_resistance));
    for (std::size_t k = 0; k < ladder.arms.size(); ++k) {
      text += ArmLine(ladder.arms[k], static_cast<int>(k) + 1);
    }
    text += fmt::format("   Rload =  {}\n", Sci(ladder.load_resistance));
    for (const std::string& line : SpreadLines(ladder)) text += "   " + line + "\n";
  }
  if (d.parts.ChangesAnything()) text += PartsLines(d);
  return text;
}

std::string BandDesignJson(const Design& d) {
  const bool tchebychev = d.family == FilterFamily::kTchebychev;
  Json json = Json::object();
  json["family"] = tchebychev ? "tchebychev" : "butterworth";
  json["band"] = BandKey(d.band.kind);
  json["order"] = static_cast<int>(d.order);
  if (tchebychev) json["ripple_db"] = TypedDecimal(d.parameters.PassbandRipple);
  json["source_ohms"] = TypedDecimal(d.parameters.SourceResistance);
  AddBandFrequencies(d.band, json);
  json["g"] = d.band_prototype;
  const bool series = d.parts.capacitor_series || d.parts.inductor_series;
  Json ladders = Json::object();
  for (const FormSection& section : kFormSections) {
    Json rows = Json::array();
    for (const ModelRow& r : ModelRows(ModelForm(d.band_ladders, section.form),
                                       ModelForm(d.built_band_ladders, section.form))) {
      Json record = {{"name", r.name},
                     {"kind", KindName(r.kind)},
                     {"nodes", {r.node_a, r.node_b}},
                     {"value", r.value}};
      if (r.of) {
        record["arm"] = r.arm;
        record["arm_kind"] = ArmPlacementName(r.of->placement);
        record["arm_shape"] = ArmShapeName(r.of->shape);
      }
      if (series) {
        record["standard"] = r.built ? r.built->value : r.value;
        record["error_percent"] = r.built ? ErrorPercent(*r.built) : 0.0;
      }
      if (r.built && r.built->loss_ohms != 0.0) {
        record["loss_ohms"] = r.built->loss_ohms;
        record["loss"] = r.kind == ElementKind::kInductor ? "series" : "parallel";
      }
      rows.push_back(std::move(record));
    }
    ladders[std::string(section.name)] = std::move(rows);
  }
  json["ladders"] = std::move(ladders);
  return json.dump(2) + "\n";
}

std::string BandDesignCsv(const Design& d) {
  const bool parts = d.parts.ChangesAnything();
  std::string text = "form,name,kind,node_a,node_b,value,arm,arm_kind,arm_shape";
  text += parts ? ",standard,error_percent,loss_ohms\n" : "\n";
  for (const FormSection& section : kFormSections) {
    for (const ModelRow& r : ModelRows(ModelForm(d.band_ladders, section.form),
                                       ModelForm(d.built_band_ladders, section.form))) {
      text += fmt::format("{},{},{},{},{},{},{},{},{}", section.name, r.name, KindName(r.kind),
                          r.node_a, r.node_b, Shortest(r.value), r.arm,
                          r.of ? ArmPlacementName(r.of->placement) : "",
                          r.of ? ArmShapeName(r.of->shape) : "");
      if (parts) {
        const double standard = r.built ? r.built->value : r.value;
        const double error = r.built ? ErrorPercent(*r.built) : 0.0;
        const double loss = r.built ? r.built->loss_ohms : 0.0;
        text += "," + Shortest(standard) + "," + Shortest(error) + "," + Shortest(loss);
      }
      text += "\n";
    }
  }
  return text;
}

}  // namespace zd
