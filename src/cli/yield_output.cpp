// The yield's report. The text reads top down as the question is asked: how
// many built copies meet the mask, how each figure spreads, and which part
// to buy tighter. CSV is the envelope alone; JSON holds all of it.
#include "cli/yield_output.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

#include "cli/output_delivery.h"
#include "filter/ladder_analysis.h"
#include "filter/sensitivity.h"
#include "filter/yield_analysis.h"
#include "views/gain_envelope_views.h"
#include "views/si_format.h"

namespace zd {
namespace {

constexpr double kPercent = 100.0;
constexpr double kPlotFloorDb = -80.0;
constexpr int kPlotWidth = 80;
constexpr int kFrequencyDigits = 4;

struct YieldReport {
  YieldResult result;
  std::vector<PartSensitivity> parts;
  GainEnvelope envelope;
};

const char* DistributionText(ToleranceDistribution distribution) {
  return distribution == ToleranceDistribution::kGaussian ? "gauss, sigma = tolerance/3"
                                                          : "uniform";
}

// The text of a figure's label in the table, in the order of MaskFigure.
const char* FigureLabel(MaskFigure figure) {
  switch (figure) {
    case MaskFigure::kWorstPassbandLoss:
      return "worst passband loss";
    case MaskFigure::kPassbandRipple:
      return "passband ripple";
    case MaskFigure::kLossAtStopbandEdge:
      return "loss at fs";
    case MaskFigure::kLeastStopbandLoss:
      return "least stopband loss";
    case MaskFigure::kLeastReturnLoss:
      return "least return loss";
    case MaskFigure::kMargin:
      return "margin";
  }
  return "";
}

double PassbandEdgeHz(const FilterBand& band) {
  return IsTwoEdgeBand(band.kind) ? band.upper_hz : band.cutoff_hz;
}

YieldReport Analyse(const YieldRequest& r) {
  YieldReport report;
  report.result = AnalyzeYield(r.ladder, r.band, r.mask, r.grid_hz, r.tolerance, r.settings);
  report.parts = PartSensitivities(r.ladder, r.band, r.mask, r.grid_hz);
  YieldSettings one_percent = r.settings;
  one_percent.envelope = false;
  PartYieldsAtOnePercent(report.parts, r.ladder, r.band, r.mask, r.grid_hz,
                         PartToleranceFractions(r.ladder, r.tolerance), one_percent);
  GainEnvelope& e = report.envelope;
  e.title = r.title;
  e.passband_loss_db = r.mask.passband_loss_db;
  e.passband_edge_hz = PassbandEdgeHz(r.band);
  e.stopband_hz = r.mask.stopband_hz;
  e.stopband_loss_db = r.mask.stopband_loss_db;
  for (const EnvelopePoint& p : report.result.envelope) {
    const Spread& s = p.gain_db;
    e.rows.push_back({p.frequency_hz, AnalyzeLadderAt(r.ladder, p.frequency_hz).gain_db, s.minimum,
                      s.p5, s.median, s.p95, s.maximum});
  }
  return report;
}

std::string Number(double value) { return std::isnan(value) ? "-" : fmt::format("{:.2f}", value); }

std::string RenderText(const YieldRequest& r, const YieldReport& report) {
  const YieldResult& y = report.result;
  const YieldMask& m = r.mask;
  std::string text = r.title + "\n";
  text +=
      fmt::format("parts: capacitors {:g} %, inductors {:g} %, {}; {} trials, seed {}\n",
                  r.tolerance.capacitor_percent, r.tolerance.inductor_percent,
                  DistributionText(r.settings.distribution), r.settings.trials, r.settings.seed);
  text += fmt::format("mask: passband loss at most {:g} dB, at least {:g} dB from {}",
                      m.passband_loss_db, m.stopband_loss_db,
                      SiShort(m.stopband_hz, kFrequencyDigits, "Hz"));
  if (m.return_loss_db) text += fmt::format(", return loss at least {:g} dB", *m.return_loss_db);
  text += "\n";
  if (r.fit) {
    text += fmt::format("standard values: nearest margin {:.2f} dB, fitted margin {:.2f} dB\n",
                        r.fit->nearest_margin_db, r.fit->fitted_margin_db);
    for (const FittedPart& p : r.fit->parts) {
      text += fmt::format("  {:<6} nearest {:<10} fitted {}{}\n", p.name,
                          SiShort(p.nearest, kFrequencyDigits, p.unit),
                          SiShort(p.fitted, kFrequencyDigits, p.unit),
                          p.fitted != p.nearest ? "  (changed)" : "");
    }
  }
  if (y.nominal.passes) {
    text += fmt::format("nominal: meets the mask, margin {:.2f} dB\n", y.nominal.margin_db);
  } else {
    text +=
        fmt::format("nominal: misses the mask by {:.2f} dB; the trials are analysed all the same\n",
                    -y.nominal.margin_db);
  }
  text += fmt::format("yield: {:.1f} % ({} of {}), 95 % interval {:.1f} % to {:.1f} %\n\n",
                      y.yield * kPercent, y.passed, r.settings.trials, y.interval.lower * kPercent,
                      y.interval.upper * kPercent);
  text += fmt::format("{:<22}{:>9}{:>9}{:>9}{:>9}{:>9}{:>9}\n", "figure, dB", "nominal", "min",
                      "5 %", "median", "95 %", "max");
  for (int i = 0; i < kMaskFigureCount; ++i) {
    const MaskFigure figure = static_cast<MaskFigure>(i);
    if (figure == MaskFigure::kLeastReturnLoss && !m.return_loss_db) continue;
    const Spread& s = y.figures[i];
    text += fmt::format("{:<22}{:>9}{:>9}{:>9}{:>9}{:>9}{:>9}\n", FigureLabel(figure),
                        Number(FigureValue(y.nominal, figure)), Number(s.minimum), Number(s.p5),
                        Number(s.median), Number(s.p95), Number(s.maximum));
  }
  text += fmt::format("\n{:<8}{:>22}{:>18}\n", "part", "margin dB per 1 % up", "yield at 1 %");
  for (const PartSensitivity& p : report.parts) {
    text +=
        fmt::format("{:<8}{:>22}{:>17.1f}%\n", p.name,
                    fmt::format("{:+.3f}", p.per_percent_db[static_cast<int>(MaskFigure::kMargin)]),
                    p.yield_at_one_percent * kPercent);
  }
  if (!report.parts.empty()) {
    // The part whose 1 % raises the yield most is the one worth paying for.
    const PartSensitivity* best = &report.parts.front();
    for (const PartSensitivity& p : report.parts) {
      if (p.yield_at_one_percent > best->yield_at_one_percent) best = &p;
    }
    text += fmt::format("buy tighter: {} (yield {:.1f} % with it at 1 %)\n", best->name,
                        best->yield_at_one_percent * kPercent);
  }
  text += "\n" + RenderGainEnvelopePlot(report.envelope, kPlotFloorDb, kPlotWidth);
  return text;
}

nlohmann::ordered_json SpreadJson(const Spread& s) {
  return {
      {"min", s.minimum}, {"p05", s.p5}, {"median", s.median}, {"p95", s.p95}, {"max", s.maximum}};
}

std::string RenderJson(const YieldRequest& r, const YieldReport& report) {
  const YieldResult& y = report.result;
  nlohmann::ordered_json json;
  json["title"] = r.title;
  json["trials"] = r.settings.trials;
  json["seed"] = r.settings.seed;
  json["distribution"] =
      r.settings.distribution == ToleranceDistribution::kGaussian ? "gauss" : "uniform";
  json["capacitor_tolerance_percent"] = r.tolerance.capacitor_percent;
  json["inductor_tolerance_percent"] = r.tolerance.inductor_percent;
  json["mask"] = {{"passband_loss_db", r.mask.passband_loss_db},
                  {"stopband_hz", r.mask.stopband_hz},
                  {"stopband_loss_db", r.mask.stopband_loss_db}};
  if (r.mask.return_loss_db) json["mask"]["return_loss_db"] = *r.mask.return_loss_db;
  if (r.fit) {
    nlohmann::ordered_json fitted = nlohmann::ordered_json::array();
    for (const FittedPart& p : r.fit->parts) {
      fitted.push_back({{"part", p.name}, {"nearest", p.nearest}, {"fitted", p.fitted}});
    }
    json["fit"] = {{"nearest_margin_db", r.fit->nearest_margin_db},
                   {"fitted_margin_db", r.fit->fitted_margin_db},
                   {"parts", fitted}};
  }
  json["nominal_passes"] = y.nominal.passes;
  json["nominal_margin_db"] = y.nominal.margin_db;
  json["passed"] = y.passed;
  json["yield"] = y.yield;
  json["interval"] = {{"lower", y.interval.lower}, {"upper", y.interval.upper}};
  nlohmann::ordered_json figures;
  for (int i = 0; i < kMaskFigureCount; ++i) {
    const MaskFigure figure = static_cast<MaskFigure>(i);
    nlohmann::ordered_json f = SpreadJson(y.figures[i]);
    f["nominal"] = FigureValue(y.nominal, figure);
    figures[MaskFigureName(figure)] = f;
  }
  json["figures"] = figures;
  nlohmann::ordered_json parts = nlohmann::ordered_json::array();
  for (const PartSensitivity& p : report.parts) {
    parts.push_back(
        {{"part", p.name},
         {"margin_db_per_percent", p.per_percent_db[static_cast<int>(MaskFigure::kMargin)]},
         {"yield_at_one_percent", p.yield_at_one_percent}});
  }
  json["sensitivities"] = parts;
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const GainEnvelopeRow& e : report.envelope.rows) {
    rows.push_back({{"frequency_hz", e.frequency_hz},
                    {"gain_nominal_db", e.nominal_db},
                    {"gain_min_db", e.minimum_db},
                    {"gain_p05_db", e.p5_db},
                    {"gain_median_db", e.median_db},
                    {"gain_p95_db", e.p95_db},
                    {"gain_max_db", e.maximum_db}});
  }
  json["envelope"] = rows;
  return json.dump(2) + "\n";
}

std::string RenderFormat(const YieldRequest& r, const YieldReport& report) {
  switch (r.format) {
    case YieldFormat::kCsv:
      return RenderGainEnvelopeCsv(report.envelope);
    case YieldFormat::kJson:
      return RenderJson(r, report);
    case YieldFormat::kText:
      break;
  }
  return RenderText(r, report);
}

}  // namespace

void DeliverYield(const YieldRequest& request, CommandContext& context) {
  const YieldReport report = Analyse(request);
  const std::string text = RenderFormat(request, report);
  std::vector<CommandOutput> outputs;
  if (request.svg) {
    const std::string svg = RenderGainEnvelopeSvg(report.envelope, kPlotFloorDb);
    outputs.push_back({"--svg", *request.svg, [svg](OutputFile& file) { file.Write(svg); }});
  }
  outputs.push_back({request.output == kStandardOutputName ? "the yield" : "-o", request.output,
                     [text](OutputFile& file) { file.Write(text); }});
  DeliverOutputs(context, outputs);
}

}  // namespace zd
