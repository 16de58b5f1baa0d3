// Touchstone 1.1 writer.
#include "views/touchstone.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "text/shortest_double.h"
#include "text/shortest_single.h"

namespace zd {
namespace {

// Loads within this relative difference of the source count as equal: a
// deck prints both to seven digits.
constexpr double kSameResistance = 1e-6;

void AppendNumber(std::string& out, double v) {
  fmt::format_to(std::back_inserter(out), "{:.10e}", v);
}

constexpr int kPlainDigits = 7;

// For people: the seven digits a deck prints.
std::string Ohms(double v) { return fmt::format("{:.{}g}", v, kPlainDigits); }

// For a reader of the data: seven digits where they read back as the
// resistance the data are referred to; else the shortest digits of the
// single it is (a design's values are singles), or of the double (a
// deck's own digits).
std::string ReferenceOhms(double v) {
  const std::string text = Ohms(v);
  const float single = static_cast<float>(v);
  const bool is_single = static_cast<double>(single) == v;
  if (is_single ? std::strtof(text.c_str(), nullptr) == single
                : std::strtod(text.c_str(), nullptr) == v) {
    return text;
  }
  if (is_single) return ShortestSingleText(single);
  char digits[kShortestDoubleMaxChars];
  return std::string(digits, WriteShortestDouble(digits, v));
}

}  // namespace

std::string TouchstoneHead(const std::string& title, double source_ohms, double load_ohms) {
  std::string text = "! " + title + "\n";
  text += "! S parameters of the network between its terminations: port 1 at the source,\n";
  text += "! port 2 across the load, both referred to the source resistance.\n";
  if (std::abs(load_ohms - source_ohms) > kSameResistance * source_ohms) {
    text += "! The load (" + Ohms(load_ohms) + " ohm) differs from the source resistance (" +
            Ohms(source_ohms) + " ohm).\n";
  }
  text += "# HZ S RI R " + ReferenceOhms(source_ohms) + "\n";
  return text;
}

void AppendTouchstoneLines(std::string& out, std::span<const ScatteringPoint> points) {
  for (const ScatteringPoint& p : points) {
    AppendNumber(out, p.frequency_hz);
    for (const std::complex<double>& s : {p.s11, p.s21, p.s12, p.s22}) {
      out += ' ';
      AppendNumber(out, s.real());
      out += ' ';
      AppendNumber(out, s.imag());
    }
    out += '\n';
  }
}

std::string RenderTouchstone(const std::string& title, const std::vector<ScatteringPoint>& points,
                             double source_ohms, double load_ohms) {
  std::string text = TouchstoneHead(title, source_ohms, load_ohms);
  AppendTouchstoneLines(text, points);
  return text;
}

}  // namespace zd
