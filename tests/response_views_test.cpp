// The views of a response: SI labels and ticks, the terminal plot, the
// table, CSV, JSON, SVG and Touchstone files, each checked against the
// design's ideal response or read back by an independent reader.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "views/axis_ticks.h"
#include "views/readout_text.h"
#include "views/response_plot.h"
#include "views/response_svg.h"
#include "views/response_text_formats.h"
#include "views/si_format.h"
#include "views/touchstone.h"
#include "support/design_network.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::DesignCase;
using testing::DesignNetwork;
using testing::IdealGainDb;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int CodePoints(const std::string& s) {
  int n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

ResponseReport Report(const DesignCase& d, double from, double to, int points,
                      FrequencyScale scale = FrequencyScale::kLogarithmic) {
  const Network network = DesignNetwork(d);
  ResponseReport report;
  report.title = "test design";
  report.scale = scale;
  report.points = AnalyzeResponse(network, FrequencyGrid(from, to, points, scale));
  ResponseAnalyzer analyzer(network);
  report.readout = ReadResponse(analyzer, d.fc);
  return report;
}

TEST(SiFormat, LabelsAndQuantities) {
  struct Label {
    double value;
    const char* text;
  };
  for (const Label& c :
       {Label{100e3, "100k"}, Label{1e6, "1M"}, Label{10e6, "10M"}, Label{2.2e9, "2.2G"},
        Label{0.5, "500m"}, Label{999.0, "999"}, Label{999.7, "1k"}, Label{20.0, "20"},
        Label{5e-9, "5n"}, Label{0.0, "0"}, Label{-2e3, "-2k"}}) {
    EXPECT_EQ(SiLabel(c.value), c.text) << c.value;
  }
  EXPECT_EQ(SiQuantity(1e6, 5, "Hz"), "1.0000 MHz");
  EXPECT_EQ(SiQuantity(318.31e-9, 4, "s"), "318.3 ns");
  EXPECT_EQ(SiQuantity(999.97, 4, "Hz"), "1.000 kHz");
  EXPECT_EQ(SiQuantity(45.5e3, 3, "Hz"), "45.5 kHz");
}

// Beyond the prefixes f to P a number takes an exponent, with as many
// digits as it would have had: the texts are printf's %.*e and %.*g.
TEST(SiFormat, ExponentsBeyondThePrefixes) {
  const struct {
    double value;
    int digits;
    const char* unit;
    const char* quantity;
    const char* label;  // SiLabel at the same digits
  } cases[] = {
      {1e-30, 5, "Hz", "1.0000e-30 Hz", "1e-30"},
      {static_cast<double>(1.7e37f), 5, "Hz", "1.7000e+37 Hz", "1.7e+37"},
      {-2.5e-20, 4, "s", "-2.500e-20 s", "-2.5e-20"},
      {4.2e-16, 4, "s", "4.200e-16 s", "4.2e-16"},
      // Rounding carries into the range, or out of it.
      {9.99996e-16, 5, "Hz", "1.0000 fHz", "1f"},
      {999.9996e15, 6, "Hz", "1.00000e+18 Hz", "1e+18"},
      // Inside the range nothing changes.
      {1e-15, 5, "Hz", "1.0000 fHz", "1f"},
      {999.9e15, 4, "Hz", "999.9 PHz", "999.9P"},
      {0.0, 5, "Hz", "0.0000 Hz", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SiQuantity(c.value, c.digits, c.unit), c.quantity) << c.value;
    EXPECT_EQ(SiLabel(c.value, c.digits), c.label) << c.value;
  }
  EXPECT_EQ(SiShort(2e20, 3, "Hz"), "2e+20 Hz");
  EXPECT_EQ(SiShort(3e-17, 3, "s"), "3e-17 s");
  // A readout of a cutoff far outside the prefixes.
  ResponseReadout readout;
  readout.cutoff_hz = 1e-30;
  EXPECT_EQ(ReadoutLines(readout)[0].substr(0, 17), "fc 1.0000e-30 Hz ");
}

TEST(AxisTicks, OneTwoFiveSteps) {
  const std::vector<double> log = LogTicks(1e4, 1e6);
  const std::vector<double> expected = {1e4, 2e4, 5e4, 1e5, 2e5, 5e5, 1e6};
  ASSERT_EQ(log.size(), expected.size());
  for (std::size_t i = 0; i < log.size(); ++i) EXPECT_NEAR(log[i], expected[i], 1e-9 * expected[i]);
  EXPECT_EQ(LogTicks(3e4, 4e4).size(), 0u);
  const std::vector<double> lin = LinearTicks(0.0, 1e6, 8);
  ASSERT_EQ(lin.size(), 6u);  // a step of 200k
  EXPECT_DOUBLE_EQ(lin[1], 2e5);
  EXPECT_DOUBLE_EQ(NiceStep(11.0), 20.0);
  EXPECT_DOUBLE_EQ(NiceStep(10.0), 10.0);
  EXPECT_DOUBLE_EQ(NiceStep(0.3), 0.5);
}

constexpr int kPlotTop = 1;  // the title row comes first
constexpr int kPlotRows = 17;
constexpr int kMargin = 5;
constexpr int kPlotColumns = 75;

// In ASCII the half blocks are ' . and :, so every column of the gain can
// be read back off the plot and compared with the ideal response.
TEST(ResponsePlot, TheGainCurveIsWhereTheIdealResponseIs) {
  const DesignCase d{FilterFamily::kTchebychev,        5,     1.0f,
                     LadderForm::kShuntCapacitorInput, 50.0f, 1e6f};
  const double from = 1e4, to = 1e7, floor_db = -60.0;
  const std::string plot = RenderPlot(Report(d, from, to, 201), {floor_db, false, true});
  const std::vector<std::string> lines = Lines(plot);
  ASSERT_EQ(lines.size(), 24u);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
    for (char c : line) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << line;
  }
  int drawn = 0;
  for (int column = 0; column < kPlotColumns; ++column) {
    const double f = from * std::pow(to / from, (column + 0.5) / kPlotColumns);
    const double ideal = IdealGainDb(d, f / d.fc);
    std::vector<int> half_rows;
    for (int row = 0; row < kPlotRows; ++row) {
      const std::string& line = lines[kPlotTop + row];
      const char c =
          kMargin + column < static_cast<int>(line.size()) ? line[kMargin + column] : ' ';
      if (c == '\'' || c == ':') half_rows.push_back(2 * row);
      if (c == '.' || c == ':') half_rows.push_back(2 * row + 1);
    }
    if (ideal < floor_db - 5.0) {
      EXPECT_TRUE(half_rows.empty()) << "column " << column;
      continue;
    }
    if (ideal < floor_db) continue;
    ASSERT_FALSE(half_rows.empty()) << "column " << column << "\n" << plot;
    const double expected = ideal / floor_db * 2 * kPlotRows;
    // A steep column covers the whole span it crosses; the ideal level at
    // its centre lies within that span.
    EXPECT_LE(half_rows.front(), std::floor(expected) + 1) << "column " << column << "\n" << plot;
    EXPECT_GE(half_rows.back(), std::floor(expected) - 1) << "column " << column << "\n" << plot;
    ++drawn;
  }
  EXPECT_GT(drawn, 50);
}

TEST(ResponsePlot, AxesMarksAndReadout) {
  const DesignCase d{FilterFamily::kButterworth,       7,     0.0f,
                     LadderForm::kSeriesInductorInput, 50.0f, 1e6f};
  const ResponseReport report = Report(d, 1e4, 1e7, 201);
  const std::vector<std::string> unicode =
      Lines(RenderPlot(report, {kDefaultPlotFloorDb, true, false}));
  const std::vector<std::string> ascii =
      Lines(RenderPlot(report, {kDefaultPlotFloorDb, false, true}));
  ASSERT_EQ(unicode.size(), 24u);
  for (const std::string& line : unicode) EXPECT_LE(CodePoints(line), 80) << line;

  const std::string& labels = ascii[kPlotTop + kPlotRows + 1];
  for (const char* label : {"10k", "100k", "1M", "10M"}) {
    EXPECT_NE(labels.find(label), std::string::npos) << labels;
  }
  // fc is a decade on from 100k: three tenths of the axis.
  const std::string& axis = ascii[kPlotTop + kPlotRows];
  EXPECT_EQ(axis.find('^'), static_cast<std::size_t>(kMargin + 2 * kPlotColumns / 3));
  EXPECT_EQ(ascii[kPlotTop].substr(0, 5), "   0+");
  EXPECT_EQ(ascii[kPlotTop + kPlotRows - 1].substr(0, 5), " -80+");
  // -3 dB lies in the top row: its dots show where the gain has fallen away.
  EXPECT_NE(ascii[kPlotTop].find("- - -"), std::string::npos) << ascii[kPlotTop];
  EXPECT_EQ(ascii[kPlotTop].find('o'), std::string::npos);

  std::string joined;
  for (const std::string& line : unicode) joined += line + "\n";
  for (const char* glyph : {"▀", "▄", "█", "•"}) {
    EXPECT_NE(joined.find(glyph), std::string::npos) << glyph;
  }
  EXPECT_NE(unicode[20].find("fc 1.0000 MHz"), std::string::npos) << unicode[20];
  EXPECT_NE(unicode[20].find("-3 dB at 1.0000 MHz"), std::string::npos) << unicode[20];
}

TEST(ResponsePlot, LinearAxisAndDegenerateInputs) {
  const DesignCase d{FilterFamily::kButterworth,       3,     0.0f,
                     LadderForm::kShuntCapacitorInput, 50.0f, 1e6f};
  const std::vector<std::string> linear =
      Lines(RenderPlot(Report(d, 0.0, 3e6, 101, FrequencyScale::kLinear), {-40.0, false, true}));
  EXPECT_NE(linear[kPlotTop + kPlotRows + 1].find("1M"), std::string::npos);
  EXPECT_NE(linear[kPlotTop + kPlotRows + 1].find("500k"), std::string::npos);
  EXPECT_EQ(Lines(RenderPlot(Report(d, 1e6, 1e6, 1), {})).size(), 24u);
  EXPECT_EQ(Lines(RenderPlot(ResponseReport{}, {})).size(), 24u);
  // Labels of fractional and three-digit floors keep their sign and fit.
  const std::vector<std::string> shallow =
      Lines(RenderPlot(Report(d, 1e5, 1e7, 51), {-1.0, false, true}));
  EXPECT_EQ(shallow[kPlotTop + 3].substr(0, 5), "-0.2+") << shallow[kPlotTop + 3];
  EXPECT_EQ(shallow[kPlotTop + kPlotRows - 1].substr(0, 5), "  -1+");
  const std::vector<std::string> deep =
      Lines(RenderPlot(Report(d, 1e5, 1e7, 51), {-999.0, false, true}));
  int labelled = 0;
  for (int row = 1; row < kPlotRows; ++row) {
    const std::string margin = deep[kPlotTop + row].substr(0, 5);
    if (margin.back() != '+') continue;
    EXPECT_EQ(margin[0], '-') << margin;
    ++labelled;
  }
  EXPECT_EQ(labelled, 4);  // -200 to -800
}

// A deck's title line can be of any length: it takes two lines at most,
// broken between words, and the second ends at a word with an ellipsis; the
// plot keeps its 24 lines.
TEST(ResponsePlot, LongTitlesBreakBetweenWords) {
  const DesignCase d{FilterFamily::kButterworth,       3,     0.0f,
                     LadderForm::kShuntCapacitorInput, 50.0f, 1e6f};
  ResponseReport report = Report(d, 1e5, 1e7, 51);
  std::string words;
  for (int i = 0; i < 30; ++i) words += "word" + std::to_string(i) + " ";
  report.title = words;
  std::vector<std::string> lines = Lines(RenderPlot(report, {kDefaultPlotFloorDb, false, true}));
  ASSERT_EQ(lines.size(), 24u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  ASSERT_EQ(lines[1].substr(lines[1].size() - 3), "...") << lines[1];
  // Every word shown is whole, in order, and the second line goes on where
  // the first ends.
  std::istringstream shown(lines[0] + " " + lines[1].substr(0, lines[1].size() - 3));
  int next = 0;
  for (std::string word; shown >> word; ++next) {
    EXPECT_EQ(word, "word" + std::to_string(next));
  }
  EXPECT_GT(next, 20);
  EXPECT_EQ(lines[2].substr(0, 5), "   0+") << lines[2];

  // One word wider than the screen has no place to break: it is cut at the
  // edge and goes on in the next line.
  report.title = std::string(100, 'x');
  lines = Lines(RenderPlot(report, {kDefaultPlotFloorDb, false, true}));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], std::string(80, 'x'));
  EXPECT_EQ(lines[1].substr(0, 20), std::string(20, 'x')) << lines[1];
  EXPECT_EQ(lines[2].substr(0, 5), "   0+") << lines[2];
}

TEST(ResponseCsv, HeaderRowsAndValues) {
  const DesignCase d{FilterFamily::kTchebychev,        4,     0.5f,
                     LadderForm::kSeriesInductorInput, 75.0f, 2e6f};
  const ResponseReport report = Report(d, 2e4, 2e7, 31);
  const std::vector<std::string> lines = Lines(RenderCsv(report));
  ASSERT_GE(lines.size(), 32u);
  EXPECT_EQ(lines[0], "frequency_hz,gain_db,return_loss_db,vswr,phase_deg,group_delay_s");
  for (std::size_t i = 1; i <= 31; ++i) {
    std::vector<double> v;
    std::stringstream row(lines[i]);
    for (std::string cell; std::getline(row, cell, ',');) v.push_back(std::stod(cell));
    ASSERT_EQ(v.size(), 6u) << lines[i];
    const ResponsePoint& p = report.points[i - 1];
    EXPECT_NEAR(v[0], p.frequency_hz, 1e-9 * p.frequency_hz);
    EXPECT_NEAR(v[1], IdealGainDb(d, v[0] / d.fc), 0.01) << lines[i];
    EXPECT_LE(v[1], 0.0);
    EXPECT_GT(v[2], 0.0);
    EXPECT_NEAR(v[5], p.group_delay_s, 1e-9 * p.group_delay_s);
  }
  for (std::size_t i = 32; i < lines.size(); ++i) EXPECT_EQ(lines[i][0], '#') << lines[i];
}

// Rows formatted in pieces on several threads: every row in its place, each
// number reading back as exactly the analysed double.
TEST(ResponseCsv, ALongCsvReadsBackExactlyAndInOrder) {
  constexpr int kPoints = 6007;
  const DesignCase d{FilterFamily::kButterworth,       9,      0.0f,
                     LadderForm::kShuntCapacitorInput, 600.0f, 3.4e3f};
  const ResponseReport report = Report(d, 1.0, 1e9, kPoints);
  const std::vector<std::string> lines = Lines(RenderCsv(report));
  ASSERT_GT(lines.size(), static_cast<std::size_t>(kPoints));
  int mismatches = 0;
  for (std::size_t i = 1; i <= kPoints && mismatches < 5; ++i) {
    const ResponsePoint& p = report.points[i - 1];
    const double expected[] = {p.frequency_hz, p.gain_db,   p.return_loss_db,
                               p.vswr,         p.phase_deg, p.group_delay_s};
    std::stringstream row(lines[i]);
    std::size_t column = 0;
    for (std::string cell; std::getline(row, cell, ','); ++column) {
      ASSERT_LT(column, std::size(expected)) << lines[i];
      if (std::strtod(cell.c_str(), nullptr) != expected[column]) {
        ++mismatches;
        ADD_FAILURE() << "row " << i << " column " << column << ": " << cell;
      }
    }
    EXPECT_EQ(column, std::size(expected)) << lines[i];
  }
  EXPECT_EQ(lines[kPoints + 1][0], '#');
}

TEST(ResponseJson, PointsAndReadout) {
  const DesignCase d{FilterFamily::kButterworth,       5,     0.0f,
                     LadderForm::kShuntCapacitorInput, 50.0f, 1e6f};
  ResponseReport report = Report(d, 1e4, 1e7, 11);
  report.points[3].return_loss_db = INFINITY;
  const nlohmann::json json = nlohmann::json::parse(RenderJson(report));
  ASSERT_EQ(json["points"].size(), 11u);
  for (const char* key :
       {"frequency_hz", "gain_db", "return_loss_db", "vswr", "phase_deg", "group_delay_s"}) {
    EXPECT_TRUE(json["points"][0].contains(key)) << key;
  }
  EXPECT_TRUE(json["points"][3]["return_loss_db"].is_null());
  EXPECT_NEAR(json["points"][10]["frequency_hz"].get<double>(), 1e7, 1e-3);
  EXPECT_NEAR(json["readout"]["half_power_hz"].get<double>(), 1e6, 100.0);
  EXPECT_NEAR(json["readout"]["attenuation_2fc_db"].get<double>(), -IdealGainDb(d, 2.0), 0.01);
  for (const char* key : {"ripple_db", "attenuation_3fc_db", "min_return_loss_db",
                          "dc_group_delay_s", "peak_group_delay_s", "peak_group_delay_hz"}) {
    EXPECT_TRUE(json["readout"][key].is_number()) << key;
  }
}

// The library's own document of the same values, dumped as it dumps one:
// the JSON written point by point must be byte for byte that text.
nlohmann::ordered_json LibraryValue(double v) {
  return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json LibraryReadout(const ResponseReadout& r, const std::string& prefix) {
  nlohmann::ordered_json o;
  o[prefix + "cutoff_hz"] = LibraryValue(r.cutoff_hz);
  o[prefix + "half_power_hz"] =
      r.half_power_hz ? LibraryValue(*r.half_power_hz) : nlohmann::ordered_json(nullptr);
  const std::pair<const char*, double> rest[] = {{"dc_gain_db", r.dc_gain_db},
                                                 {"passband_max_db", r.passband_max_db},
                                                 {"passband_min_db", r.passband_min_db},
                                                 {"ripple_db", r.ripple_db},
                                                 {"attenuation_2fc_db", r.attenuation_2fc_db},
                                                 {"attenuation_3fc_db", r.attenuation_3fc_db},
                                                 {"min_return_loss_db", r.min_return_loss_db},
                                                 {"min_return_loss_hz", r.min_return_loss_hz},
                                                 {"dc_group_delay_s", r.dc_group_delay_s},
                                                 {"peak_group_delay_s", r.peak_group_delay_s},
                                                 {"peak_group_delay_hz", r.peak_group_delay_hz}};
  for (const auto& [name, v] : rest) o[prefix + name] = LibraryValue(v);
  return o;
}

std::string LibraryJson(const ResponseReport& report) {
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  for (std::size_t k = 0; k < report.points.size(); ++k) {
    const auto members = [](const ResponsePoint& p, const std::string& prefix, bool frequency) {
      nlohmann::ordered_json o;
      if (frequency) o["frequency_hz"] = LibraryValue(p.frequency_hz);
      o[prefix + "gain_db"] = LibraryValue(p.gain_db);
      o[prefix + "return_loss_db"] = LibraryValue(p.return_loss_db);
      o[prefix + "vswr"] = LibraryValue(p.vswr);
      o[prefix + "phase_deg"] = LibraryValue(p.phase_deg);
      o[prefix + "group_delay_s"] = LibraryValue(p.group_delay_s);
      return o;
    };
    nlohmann::ordered_json point = members(report.points[k], "", true);
    if (report.nominal) point.update(members(report.nominal->points[k], "nominal_", false));
    points.push_back(point);
  }
  nlohmann::ordered_json readout = LibraryReadout(report.readout, "");
  if (report.nominal) {
    readout.update(LibraryReadout(report.nominal->readout, "nominal_"));
    if (report.nominal->stopband_hz) {
      readout["stopband_hz"] = *report.nominal->stopband_hz;
      readout["attenuation_fs_db"] = report.nominal->stopband_attenuation_db;
      readout["nominal_attenuation_fs_db"] = report.nominal->nominal_stopband_attenuation_db;
    }
  }
  nlohmann::ordered_json out;
  out["points"] = points;
  out["readout"] = readout;
  return out.dump(2) + "\n";
}

// A report with a nominal circuit beside, values that are not finite, a
// readout without a -3 dB crossing, and numbers whose shortest digits
// differ between printing methods (integral, tiny, huge).
ResponseReport ComparisonReport(int points, bool stopband) {
  const DesignCase d{FilterFamily::kTchebychev,        5,     0.25f,
                     LadderForm::kShuntCapacitorInput, 50.0f, 455e3f};
  ResponseReport report = Report(d, 1e3, 1e7, points);
  report.nominal.emplace();
  report.nominal->points = report.points;
  for (ResponsePoint& p : report.nominal->points) p.gain_db *= 1.0001;
  report.nominal->readout = report.readout;
  report.nominal->readout.half_power_hz.reset();
  if (stopband) {
    report.nominal->stopband_hz = 1e6;
    report.nominal->stopband_attenuation_db = 41.25;
    report.nominal->nominal_stopband_attenuation_db = 1e-300;
  }
  if (points > 3) {
    report.points[1].gain_db = NAN;
    report.points[2].return_loss_db = INFINITY;
    report.nominal->points[3].vswr = -INFINITY;
    report.points[3].phase_deg = 1e21;
    report.points[3].group_delay_s = -0.0;
  }
  return report;
}

TEST(ResponseJson, TheSameBytesAsTheLibraryDocument) {
  for (const int points : {1, 2, 40}) {
    for (const bool stopband : {false, true}) {
      const ResponseReport report = ComparisonReport(points, stopband);
      EXPECT_EQ(RenderJson(report), LibraryJson(report)) << points;
      ResponseReport plain = report;
      plain.nominal.reset();
      EXPECT_EQ(RenderJson(plain), LibraryJson(plain)) << points;
    }
  }
  // No points at all: an empty array.
  ResponseReport none = ComparisonReport(1, false);
  none.points.clear();
  none.nominal.reset();
  EXPECT_EQ(RenderJson(none), LibraryJson(none));
}

// Every format written a block at a time, the blocks of any size, is the
// text of the whole; the JSON of the blocks is the library's document.
TEST(ResponseTextFormats, BlocksMakeTheWholeText) {
  const ResponseReport report = ComparisonReport(40, true);
  const PointBlock whole = WholeReport(report);
  for (const TextFormat* format : {&kTableFormat, &kCsvFormat, &kJsonFormat}) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{39}}) {
      std::string text;
      format->head(text, report);
      for (std::size_t first = 0; first < whole.points.size(); first += size) {
        const std::size_t n = std::min(size, whole.points.size() - first);
        format->rows(text,
                     {first, whole.points.subspan(first, n), whole.nominal.subspan(first, n)});
      }
      format->tail(text, report, whole.points.size());
      EXPECT_EQ(text, RenderText(*format, report)) << size;
      if (format == &kJsonFormat) {
        EXPECT_EQ(text, LibraryJson(report));
      }
    }
  }
}

// A value that rounds to zero at the decimals shown is 0, without a sign:
// a lossless passband lies a few 1e-15 dB either side of 0 dB.
TEST(ResponseTable, NoSignOnAZero) {
  const struct {
    double gain_db;
    double phase_deg;
    const char* gain;
    const char* phase;
  } cases[] = {
      {-1e-12, -0.004, "0.0000", "0.00"},
      {-0.0, -0.0, "0.0000", "0.00"},
      {-0.00006, -0.006, "-0.0001", "-0.01"},
      {-3.0103, -179.996, "-3.0103", "-180.00"},
  };
  for (const auto& c : cases) {
    ResponseReport report;
    report.title = "t";
    report.nominal.emplace();
    report.points = {{1e6, c.gain_db, 20.0, 1.2, c.phase_deg, 1e-6}};
    report.nominal->points = {{1e6, c.gain_db, 20.0, 1.2, c.phase_deg, 1e-6}};
    const std::string row = Lines(RenderTable(report))[3];
    // The columns: frequency 14, gain 11, return loss 16, VSWR 11, phase
    // 11, delay 14, nominal gain 13.
    const auto cell = [&](std::size_t at, std::size_t width) {
      const std::string text = row.substr(at, width);
      return text.substr(text.find_first_not_of(' '));
    };
    EXPECT_EQ(cell(14, 11), c.gain) << row;
    EXPECT_EQ(cell(14 + 11 + 16 + 11, 11), c.phase) << row;
    EXPECT_EQ(cell(14 + 11 + 16 + 11 + 11 + 14, 13), c.gain) << row;
  }
}

TEST(ResponseTable, OneRowAFrequencyThenTheReadout) {
  const DesignCase d{FilterFamily::kButterworth,       2,     0.0f,
                     LadderForm::kShuntCapacitorInput, 50.0f, 1e6f};
  const std::vector<std::string> lines = Lines(RenderTable(Report(d, 1e5, 1e7, 3)));
  ASSERT_EQ(lines.size(), 3u + 3u + 1u + 4u);
  EXPECT_NE(lines[2].find("return loss dB"), std::string::npos);
  EXPECT_NE(lines[4].find("1.00000 MHz"), std::string::npos) << lines[4];
  EXPECT_NE(lines[4].find("-3.0103"), std::string::npos) << lines[4];
  EXPECT_EQ(lines[7].rfind("fc ", 0), 0u);
}

// The PNG that rsvg-convert makes of the SVG has the size the SVG states.
TEST(ResponseSvg, RendersToAnImageOfItsSize) {
  ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0)
      << "rsvg-convert is not installed";
  testing::TempDirectory directory;
  const DesignCase d{FilterFamily::kTchebychev,        9,     0.5f,
                     LadderForm::kShuntCapacitorInput, 50.0f, 1e6f};
  ResponseReport report = Report(d, 1e4, 1e7, 201);
  report.title = "Tchebychev <9> & \"0.5 dB\"";
  const std::string svg = RenderSvg(report, kDefaultPlotFloorDb);
  EXPECT_NE(svg.find("Tchebychev &lt;9&gt; &amp; &quot;0.5 dB&quot;"), std::string::npos);
  std::ofstream(directory.Path() / "plot.svg") << svg;
  ASSERT_EQ(std::system("rsvg-convert -o plot.png plot.svg"), 0);
  std::ifstream png(directory.Path() / "plot.png", std::ios::binary);
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  ASSERT_EQ(png.gcount(), 24);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 12, 4), "IHDR");
  const auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(be32(16), kSvgWidth);
  EXPECT_EQ(be32(20), kSvgHeight);
}

struct TouchstoneFile {
  std::vector<std::string> comments;
  std::string option_line;
  std::vector<std::vector<double>> rows;
};

TouchstoneFile ParseTouchstone(const std::string& text) {
  TouchstoneFile file;
  for (const std::string& line : Lines(text)) {
    if (line.empty()) continue;
    if (line[0] == '!') {
      file.comments.push_back(line);
    } else if (line[0] == '#') {
      file.option_line = line;
    } else {
      std::istringstream in(line);
      std::vector<double> row;
      for (double v; in >> v;) row.push_back(v);
      file.rows.push_back(row);
    }
  }
  return file;
}

// Read back, the S parameters give the transducer gain into the real load
// by the textbook formula, |S21|^2 (1 - |GL|^2) / |1 - S22 GL|^2 with
// GL = (RL - Rs) / (RL + Rs): it must equal the analysed gain.
// The option line names the resistance the data are referred to, in digits
// that read back as it: seven where they do, else the shortest of the
// single it is (a design's), else of the double (a deck's own digits). The
// digits of the double are Python's repr(1000 / 3).
TEST(Touchstone, TheReferenceResistanceReadsBackAsItself) {
  const struct {
    double ohms;
    const char* text;
  } cases[] = {
      {50.0, "50"},
      {4700.0, "4700"},
      {1e6, "1000000"},
      {static_cast<double>(333.33334f), "333.33334"},
      {static_cast<double>(1.2345678e-3f), "0.0012345678"},
      {1000.0 / 3.0, "333.3333333333333"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = Lines(RenderTouchstone("t", {}, c.ohms, c.ohms));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], std::string("# HZ S RI R ") + c.text);
    // A single's digits read back as the single, a double's as the double.
    const bool single = static_cast<double>(static_cast<float>(c.ohms)) == c.ohms;
    const double read_back =
        single ? static_cast<double>(std::strtof(c.text, nullptr)) : std::strtod(c.text, nullptr);
    EXPECT_EQ(read_back, c.ohms) << c.text;
  }
  // The comment for people keeps the seven digits of a deck.
  const std::vector<std::string> differs =
      Lines(RenderTouchstone("t", {}, static_cast<double>(333.33334f), 50.0));
  EXPECT_EQ(differs[3], "! The load (50 ohm) differs from the source resistance (333.3333 ohm).");
  EXPECT_EQ(differs[4], "# HZ S RI R 333.33334");
}

TEST(Touchstone, ReadBackMatchesTheAnalysis) {
  for (const DesignCase& d : {DesignCase{FilterFamily::kTchebychev, 6, 1.0f,
                                         LadderForm::kShuntCapacitorInput, 50.0f, 1e6f},
                              DesignCase{FilterFamily::kButterworth, 5, 0.0f,
                                         LadderForm::kSeriesInductorInput, 75.0f, 3e6f}}) {
    const Network network = DesignNetwork(d);
    const std::vector<double> grid =
        FrequencyGrid(d.fc / 100, d.fc * 10, 41, FrequencyScale::kLogarithmic);
    const double rs = network.elements[network.source_resistor].value;
    const double rl = network.elements[network.load].value;
    const TouchstoneFile file =
        ParseTouchstone(RenderTouchstone("t", AnalyzeScattering(network, grid), rs, rl));
    const bool unequal = d.family == FilterFamily::kTchebychev;
    EXPECT_EQ(file.option_line, "# HZ S RI R " + std::string(unequal ? "50" : "75"));
    bool says_load_differs = false;
    for (const std::string& c : file.comments) {
      says_load_differs |= c.find("differs") != std::string::npos;
    }
    EXPECT_EQ(says_load_differs, unequal);
    ASSERT_EQ(file.rows.size(), grid.size());
    const std::vector<ResponsePoint> response = AnalyzeResponse(network, grid);
    const double gl = (rl - rs) / (rl + rs);
    for (std::size_t i = 0; i < grid.size(); ++i) {
      const std::vector<double>& r = file.rows[i];
      ASSERT_EQ(r.size(), 9u);
      EXPECT_NEAR(r[0], grid[i], 1e-9 * grid[i]);
      const std::complex<double> s11(r[1], r[2]), s21(r[3], r[4]), s22(r[7], r[8]);
      const double gain = std::norm(s21) * (1 - gl * gl) / std::norm(1.0 - s22 * gl);
      EXPECT_NEAR(10 * std::log10(gain), response[i].gain_db, 1e-6) << "at " << grid[i];
      const std::complex<double> gin = s11 + s21 * s21 * gl / (1.0 - s22 * gl);
      EXPECT_NEAR(-20 * std::log10(std::abs(gin)), response[i].return_loss_db,
                  1e-6 * std::max(1.0, response[i].return_loss_db))
          << "at " << grid[i];
    }
  }
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

// Bounds are rounded inwards to their digits, so the text shown is inside
// the range; the expected texts are worked out by hand.
TEST(SiBoundText, RoundsIntoTheRangeWithPrefixOrExponent) {
  struct Case {
    double value;
    BoundSide side;
    BoundPrefix prefix;
    std::string unit;
    std::string text;
  };
  const Case cases[] = {
      {1e-3, BoundSide::kLower, BoundPrefix::kSi, "ohm", "1.000 mohm"},
      {1e10, BoundSide::kUpper, BoundPrefix::kSi, "ohm", "10.00 Gohm"},
      {9999.5, BoundSide::kUpper, BoundPrefix::kSi, "Hz", "9.999 kHz"},
      {9999.5, BoundSide::kLower, BoundPrefix::kSi, "Hz", "10.00 kHz"},
      {123456.0, BoundSide::kLower, BoundPrefix::kSi, "Hz", "123.5 kHz"},
      {123456.0, BoundSide::kUpper, BoundPrefix::kSi, "Hz", "123.4 kHz"},
      {133.00015, BoundSide::kUpper, BoundPrefix::kNone, "dB", "133.0 dB"},
      {133.00015, BoundSide::kLower, BoundPrefix::kNone, "dB", "133.1 dB"},
      {1.0353327e-06, BoundSide::kLower, BoundPrefix::kNone, "dB", "1.036e-06 dB"},
      {0.0015, BoundSide::kUpper, BoundPrefix::kNone, "dB", "0.001500 dB"},
      {-999.0, BoundSide::kLower, BoundPrefix::kNone, "dB", "-999.0 dB"},
      {-0.12345, BoundSide::kLower, BoundPrefix::kNone, "dB", "-0.1234 dB"},
      {3.4028234663852886e+38, BoundSide::kUpper, BoundPrefix::kSi, "ohm", "3.402e+38 ohm"},
      {5.877472104436075e-39, BoundSide::kLower, BoundPrefix::kSi, "ohm", "5.878e-39 ohm"},
      {2e15, BoundSide::kUpper, BoundPrefix::kSi, "Hz", "2.000 PHz"},
      {2e18, BoundSide::kUpper, BoundPrefix::kSi, "Hz", "2.000e+18 Hz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SiBound(c.value, 4, c.unit, c.side, c.prefix), c.text) << c.value;
  }
}

}  // namespace
}  // namespace zd
