// The point loop of a response: blocks of points analysed on a few
// threads, each part formatted where it was analysed, then written in
// order; a drawing keeps only the points it needs.
#include "cli/response_output.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/output_delivery.h"
#include "filter/ladder_analysis.h"
#include "platform/parallel_chunks.h"
#include "views/drawn_points.h"
#include "views/response_plot.h"
#include "views/response_svg.h"
#include "views/response_text_formats.h"
#include "views/touchstone.h"

namespace zd {
namespace {

// A readout's own scan and refinements need none of the points, so it runs
// beside their analysis once there are this many points; with fewer the
// readout is most of the work and a thread costs more than it saves.
constexpr std::size_t kPointsBesideTheReadout = 2000;
// Below this many points a thread costs more to start than it saves.
constexpr std::size_t kPointsPerThread = 1000;
// Points analysed, formatted and written at a time: their text (about 250
// bytes a point in JSON) is then a few megabytes.
constexpr std::size_t kPointsPerBlock = 16384;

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

// The report's words and, once ReadReport has run, its readouts; its
// points are left empty, since they go by a block at a time.
ResponseReport ReportHead(const ResponseRequest& request) {
  ResponseReport report;
  report.title = request.title;
  report.scale = request.scale;
  if (request.nominal_network) report.nominal.emplace();
  if (request.ladder) {
    // A high-pass, band-pass or band-stop design.
    report.readout.cutoff_hz = request.cutoff_hz;
    report.notes = request.notes;
    report.inductor_spread = request.inductor_spread;
    report.capacitor_spread = request.capacitor_spread;
    if (report.nominal) report.nominal->readout.cutoff_hz = request.cutoff_hz;
  }
  return report;
}

void ReadReport(ResponseReport& report, const ResponseRequest& request) {
  if (request.ladder) {
    report.band = ReadLadderBand(*request.ladder, request);
    if (request.nominal_ladder)
      report.nominal_band = ReadLadderBand(*request.nominal_ladder, request);
    return;
  }
  ResponseAnalyzer analyzer(request.network);
  report.readout = ReadResponse(analyzer, request.cutoff_hz);
  if (!request.nominal_network) return;
  NominalComparison& nominal = *report.nominal;
  ResponseAnalyzer nominal_analyzer(*request.nominal_network);
  nominal.readout = ReadResponse(nominal_analyzer, request.cutoff_hz);
  if (request.stopband_hz) {
    nominal.stopband_hz = request.stopband_hz;
    nominal.stopband_attenuation_db = -analyzer.At(*request.stopband_hz).gain_db;
    nominal.nominal_stopband_attenuation_db = -nominal_analyzer.At(*request.stopband_hz).gain_db;
  }
}

// Formats a part of a block into text, on the thread that analysed it.
using FormatPart = std::function<void(std::string& text, const PointBlock& part)>;
// Takes a whole block and the texts of its parts in order, on the calling
// thread.
using TakeBlock = std::function<void(const PointBlock& block, const std::vector<std::string>&)>;

// The request's points a block at a time; every buffer is reused from one
// block to the next. Each thread analyses its part with its own copy of
// the analyser, made on the thread: copies made side by side here would
// share cache lines that every point writes.
void ForEachBlock(const ResponseRequest& request, const FormatPart& format, const TakeBlock& take) {
  const std::span<const double> grid = request.frequencies_hz;
  const ResponseAnalyzer realised(request.network);
  std::optional<ResponseAnalyzer> nominal;
  if (request.nominal_network) nominal.emplace(*request.nominal_network);
  std::vector<ResponsePoint> points(std::min(grid.size(), kPointsPerBlock));
  std::vector<ResponsePoint> nominal_points(nominal ? points.size() : 0);
  std::vector<std::string> texts;
  for (std::size_t first = 0; first < grid.size(); first += kPointsPerBlock) {
    const std::size_t count = std::min(kPointsPerBlock, grid.size() - first);
    texts.resize(ChunkCount(count, kPointsPerThread));
    for (std::string& text : texts) text.clear();
    ForEachChunk(count, kPointsPerThread, [&](const ChunkRange& chunk) {
      // A band design's ladder goes arm by arm; any other network by its
      // nodal analysis.
      if (request.ladder) {
        for (std::size_t i = chunk.begin; i < chunk.end; ++i)
          points[i] = AnalyzeLadderAt(*request.ladder, grid[first + i]);
      } else {
        ResponseAnalyzer analyzer = realised;
        for (std::size_t i = chunk.begin; i < chunk.end; ++i)
          points[i] = analyzer.At(grid[first + i]);
      }
      if (request.nominal_ladder) {
        for (std::size_t i = chunk.begin; i < chunk.end; ++i)
          nominal_points[i] = AnalyzeLadderAt(*request.nominal_ladder, grid[first + i]);
      } else if (nominal) {
        ResponseAnalyzer nominal_analyzer = *nominal;
        for (std::size_t i = chunk.begin; i < chunk.end; ++i)
          nominal_points[i] = nominal_analyzer.At(grid[first + i]);
      }
      if (!format) return;
      PointBlock part;
      part.first = first + chunk.begin;
      part.points = std::span(points).subspan(chunk.begin, chunk.end - chunk.begin);
      if (nominal) {
        part.nominal = std::span(nominal_points).subspan(chunk.begin, chunk.end - chunk.begin);
      }
      format(texts[chunk.index], part);
    });
    PointBlock block;
    block.first = first;
    block.points = std::span(points).first(count);
    if (nominal) block.nominal = std::span(nominal_points).first(count);
    take(block, texts);
  }
}

// The report of a drawing: the points it keeps.
ResponseReport DrawnReport(const ResponseReport& head, const DrawnPoints& drawn) {
  ResponseReport report = head;
  report.points = drawn.points;
  if (report.nominal) report.nominal->points = drawn.nominal;
  return report;
}

void WriteTouchstone(const ResponseRequest& request, OutputFile& out) {
  const Network& n = request.network;
  out.Write(
      TouchstoneHead(request.title, n.elements[n.source_resistor].value, n.elements[n.load].value));
  const std::span<const double> grid = request.frequencies_hz;
  std::string text;
  for (std::size_t first = 0; first < grid.size(); first += kPointsPerBlock) {
    text.clear();
    const std::size_t count = std::min(kPointsPerBlock, grid.size() - first);
    AppendTouchstoneLines(text, AnalyzeScattering(n, grid.subspan(first, count)));
    out.Write(text);
  }
}

}  // namespace

std::string_view ResponseTextOption(bool named_by_output_option) {
  return named_by_output_option ? "-o" : "the response text (no -o)";
}

void DeliverResponse(const ResponseRequest& request, CommandContext& context) {
  ResponseReport head = ReportHead(request);
  const std::size_t count = request.frequencies_hz.size();
  bool read = false;
  // The readout goes beside the first pass over the points.
  const auto pass = [&](const FormatPart& format, const TakeBlock& take) {
    const auto blocks = [&] { ForEachBlock(request, format, take); };
    if (read) return blocks();
    RunBoth(
        count, [&] { ReadReport(head, request); }, blocks);
    read = true;
  };

  // The pictures need only the points they draw, gathered in one pass.
  const bool plot = request.format == ResponseFormat::kPlot;
  std::string svg_text, plot_text;
  if (plot || request.svg) {
    const double from = count ? request.frequencies_hz.front() : 0.0;
    const double to = count ? request.frequencies_hz.back() : 0.0;
    const bool with_nominal = head.nominal.has_value();
    DrawnPoints plot_points =
        StartDrawnPoints(PlotColumns(from, to, request.scale, request.plot.width), with_nominal);
    DrawnPoints svg_points = StartDrawnPoints(SvgColumns(from, to, request.scale), with_nominal);
    pass(nullptr, [&](const PointBlock& block, const std::vector<std::string>&) {
      if (plot) AddDrawnPoints(plot_points, block);
      if (request.svg) AddDrawnPoints(svg_points, block);
    });
    FinishDrawnPoints(plot_points);
    FinishDrawnPoints(svg_points);
    if (request.svg) svg_text = RenderSvg(DrawnReport(head, svg_points), request.plot.floor_db);
    if (plot) plot_text = RenderPlot(DrawnReport(head, plot_points), request.plot);
  }

  std::vector<CommandOutput> outputs;
  if (request.svg) {
    outputs.push_back({"--svg", *request.svg, [&](OutputFile& out) { out.Write(svg_text); }});
  }
  if (request.s2p) {
    outputs.push_back(
        {"--s2p", *request.s2p, [&](OutputFile& out) { WriteTouchstone(request, out); }});
  }
  const std::string text_option(ResponseTextOption(request.output != kStandardOutputName));
  if (plot) {
    outputs.push_back(
        {text_option, request.output, [&](OutputFile& out) { out.Write(plot_text); }});
  } else {
    const TextFormat& format = request.format == ResponseFormat::kCsv    ? kCsvFormat
                               : request.format == ResponseFormat::kJson ? kJsonFormat
                                                                         : kTableFormat;
    outputs.push_back({text_option, request.output, [&](OutputFile& out) {
                         // The head waits for the first block: the memory of
                         // the loop is all taken by then, so a run without
                         // enough of it writes nothing.
                         std::string text;
                         format.head(text, head);
                         pass([&](std::string& part_text,
                                  const PointBlock& part) { format.rows(part_text, part); },
                              [&](const PointBlock&, const std::vector<std::string>& texts) {
                                if (!text.empty()) out.Write(text);
                                text.clear();
                                for (const std::string& t : texts) out.Write(t);
                              });
                         format.tail(text, head, count);
                         out.Write(text);
                       }});
  }
  DeliverOutputs(context, outputs);
}

}  // namespace zd
