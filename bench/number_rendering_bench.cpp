// Rendering speed of the exact number output: the free format and one deck
// element line through its template, each against snprintf("%.6E") of the
// same values in the same run. The exact rendering should take no more than
// three times as long as snprintf.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "text/field_template.h"
#include "text/number_text.h"
#include "support/string_target.h"

namespace {

constexpr double kAllowedRatio = 3.0;
constexpr int kRounds = 400;
constexpr std::string_view kElementLine = "    \\     \\ \\     \\   ##.######^^^^     ";

volatile std::size_t sink = 0;

template <typename Work>
double SecondsFor(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Element values as a design produces them: magnitudes from 1e-12 to 1e+6.
std::vector<float> ElementValues() {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> exponent(-12.0, 6.0);
  std::vector<float> values(4096);
  for (float& v : values) v = static_cast<float>(std::pow(10.0, exponent(random)));
  return values;
}

double Snprintf(const std::vector<float>& values, int rounds) {
  return SecondsFor([&] {
    char text[32];
    std::size_t total = 0;
    for (int r = 0; r < rounds; ++r) {
      for (float v : values) {
        total += std::snprintf(text, sizeof text, "%.6E", static_cast<double>(v));
      }
    }
    sink = sink + total;
  });
}

bool Report(const char* what, const char* unit, double count, double exact, double reference) {
  const double ratio = exact / reference;
  std::printf("%-28s %12.0f %s/s   snprintf(\"%%.6E\") %12.0f /s   ratio %.2f  %s\n", what,
              count / exact, unit, count / reference, ratio,
              ratio <= kAllowedRatio ? "ok" : "TOO SLOW");
  return ratio <= kAllowedRatio;
}

}  // namespace

int main() {
  const std::vector<float> values = ElementValues();
  const double numbers = static_cast<double>(values.size()) * kRounds;

  const double free_format = SecondsFor([&] {
    std::size_t total = 0;
    for (int r = 0; r < kRounds; ++r) {
      for (float v : values) total += zd::FormatFreeNumber(v).size();
    }
    sink = sink + total;
  });
  const double free_reference = Snprintf(values, kRounds);

  const std::vector<float> line_value(values.size(), 3.183099E-09f);
  zd::testing::StringTarget deck;
  deck.text.reserve(64);
  const double lines = SecondsFor([&] {
    std::size_t total = 0;
    for (int r = 0; r < kRounds; ++r) {
      for (float v : line_value) {
        deck.text.clear();
        zd::FormatTemplate(deck, kElementLine, {"C1", "1    0", v});
        total += deck.text.size();
      }
    }
    sink = sink + total;
  });
  const double line_reference = Snprintf(line_value, kRounds);

  std::printf("line: [%s]\n", deck.text.substr(0, deck.text.size() - 2).c_str());
  const bool fast_free =
      Report("FormatFreeNumber", "numbers", numbers, free_format, free_reference);
  const bool fast_line = Report("deck element line", "lines", numbers, lines, line_reference);
  return fast_free && fast_line ? 0 : 1;
}
