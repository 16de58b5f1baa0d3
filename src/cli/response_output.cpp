// Analysis and rendering of a response request.
#include "cli/response_output.h"

#include <functional>

#include "filter/ladder_analysis.h"
#include "views/response_svg.h"
#include "views/response_text_formats.h"
#include "views/touchstone.h"
#include "platform/parallel_chunks.h"

namespace zd {
namespace {

// A readout's own scan and refinements need none of the points, so it runs
// beside their analysis once there are this many points; with fewer the
// readout is most of the work and a thread costs more than it saves.
constexpr std::size_t kPointsBesideTheReadout = 2000;

void RunBoth(std::size_t points, const std::function<void()>& readout,
             const std::function<void()>& analysis) {
  if (points < kPointsBesideTheReadout) {
    readout();
    analysis();
    return;
  }
  RunConcurrently(readout, analysis);
}

// The band's figures of a ladder, from the chain analysis.
BandReadout ReadLadderBand(const Ladder& ladder, const ResponseRequest& request) {
  const BandResponse response = [&ladder](double f) {
    const ResponsePoint p = AnalyzeLadderAt(ladder, f);
    return GainAndDelay{p.gain_db, p.group_delay_s};
  };
  return ReadBand(response, request.band, request.stopbands_hz);
}

// A high-pass, band-pass or band-stop design, analysed arm by arm.
ResponseReport AnalyzeBandRequest(const ResponseRequest& request, ResponseReport report) {
  report.readout.cutoff_hz = request.cutoff_hz;
  report.notes = request.notes;
  report.inductor_spread = request.inductor_spread;
  report.capacitor_spread = request.capacitor_spread;
  RunBoth(
      request.frequencies_hz.size(),
      [&] { report.band = ReadLadderBand(*request.ladder, request); },
      [&] { report.points = AnalyzeLadder(*request.ladder, request.frequencies_hz); });
  if (request.nominal_ladder) {
    NominalComparison& nominal = report.nominal.emplace();
    nominal.readout.cutoff_hz = request.cutoff_hz;
    RunBoth(
        request.frequencies_hz.size(),
        [&] { report.nominal_band = ReadLadderBand(*request.nominal_ladder, request); },
        [&] { nominal.points = AnalyzeLadder(*request.nominal_ladder, request.frequencies_hz); });
  }
  return report;
}

}  // namespace

ResponseReport AnalyzeRequest(const ResponseRequest& request) {
  ResponseReport report;
  report.title = request.title;
  report.scale = request.scale;
  if (request.ladder) return AnalyzeBandRequest(request, std::move(report));
  ResponseAnalyzer analyzer(request.network);
  RunBoth(
      request.frequencies_hz.size(),
      [&] { report.readout = ReadResponse(analyzer, request.cutoff_hz); },
      [&] { report.points = AnalyzeResponse(request.network, request.frequencies_hz); });
  if (request.nominal_network) {
    NominalComparison& nominal = report.nominal.emplace();
    ResponseAnalyzer nominal_analyzer(*request.nominal_network);
    RunBoth(
        request.frequencies_hz.size(),
        [&] { nominal.readout = ReadResponse(nominal_analyzer, request.cutoff_hz); },
        [&] {
          nominal.points = AnalyzeResponse(*request.nominal_network, request.frequencies_hz);
        });
    if (request.stopband_hz) {
      nominal.stopband_hz = request.stopband_hz;
      nominal.stopband_attenuation_db = -analyzer.At(*request.stopband_hz).gain_db;
      nominal.nominal_stopband_attenuation_db = -nominal_analyzer.At(*request.stopband_hz).gain_db;
    }
  }
  return report;
}

ResponseOutputs RenderResponse(const ResponseRequest& request, const ResponseReport& report) {
  ResponseOutputs out;
  switch (request.format) {
    case ResponseFormat::kPlot:
      out.standard_output = {RenderPlot(report, request.plot)};
      break;
    case ResponseFormat::kTable:
      out.standard_output = {RenderTable(report)};
      break;
    case ResponseFormat::kCsv:
      out.standard_output = RenderCsvPieces(report);
      break;
    case ResponseFormat::kJson:
      out.standard_output = {RenderJson(report)};
      break;
  }
  if (request.svg) out.svg = RenderSvg(report, request.plot.floor_db);
  if (request.s2p) {
    const Network& n = request.network;
    out.s2p = RenderTouchstone(request.title, AnalyzeScattering(n, request.frequencies_hz),
                               n.elements[n.source_resistor].value, n.elements[n.load].value);
  }
  return out;
}

}  // namespace zd
