// The IEC 60063 tables, and the search for the nearest value along the
// endless sequence of a series' values over all decades.
#include "filter/standard_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "text/letter_case.h"

namespace zd {
namespace {

// E6 to E24 are rounded by hand in the standard, not from 10^(k/N): E12 has
// 2.7, 3.3, 3.9, 4.7 and 8.2 where the formula gives 2.6, 3.2, 3.8, 4.6, 8.3.
constexpr std::array<std::int16_t, 6> kE6 = {10, 15, 22, 33, 47, 68};
constexpr std::array<std::int16_t, 12> kE12 = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<std::int16_t, 24> kE24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                               33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::array<std::int16_t, 48> kE48 = {
    100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
    215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
    464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<std::int16_t, 96> kE96 = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
// 920 is the standard's value where 10^(185/192) rounds to 919.
constexpr std::array<std::int16_t, 192> kE192 = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

struct SeriesEntry {
  ESeries series;
  std::string_view name;
  std::span<const std::int16_t> decade;
  int significant_digits;
};

constexpr std::array<SeriesEntry, 6> kSeries = {{
    {ESeries::kE6, "E6", kE6, 2},
    {ESeries::kE12, "E12", kE12, 2},
    {ESeries::kE24, "E24", kE24, 2},
    {ESeries::kE48, "E48", kE48, 3},
    {ESeries::kE96, "E96", kE96, 3},
    {ESeries::kE192, "E192", kE192, 3},
}};

const SeriesEntry& Entry(ESeries series) {
  return *std::find_if(kSeries.begin(), kSeries.end(),
                       [&](const SeriesEntry& e) { return e.series == series; });
}

// Value i of the series over all decades: the decade's entry i mod N times
// ten to the power of i div N, the entry taken as a number between 1 and 10.
struct SeriesPosition {
  std::int16_t digits;
  int exponent;  // of the last significant digit
};

SeriesPosition Position(const SeriesEntry& e, long i) {
  const long n = static_cast<long>(e.decade.size());
  const long decade = i >= 0 ? i / n : -((-i + n - 1) / n);
  return {e.decade[static_cast<std::size_t>(i - decade * n)],
          static_cast<int>(decade) - (e.significant_digits - 1)};
}

double ApproximateValue(const SeriesEntry& e, long i) {
  const SeriesPosition p = Position(e, i);
  return p.digits * std::pow(10.0, p.exponent);
}

// The single nearest to the exact decimal digits·10^exponent, read from its
// text so that no product of inexact powers of ten rounds it twice.
float ExactSingle(const SeriesPosition& p) {
  const std::string text = std::to_string(p.digits) + "e" + std::to_string(p.exponent);
  float value = 0.0f;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::string_view ESeriesName(ESeries series) { return Entry(series).name; }

std::optional<ESeries> ParseESeries(std::string_view name) {
  for (const SeriesEntry& e : kSeries) {
    if (EqualIgnoringCase(name, e.name)) return e.series;
  }
  return std::nullopt;
}

std::span<const std::int16_t> ESeriesDecade(ESeries series) { return Entry(series).decade; }

int ESeriesSignificantDigits(ESeries series) { return Entry(series).significant_digits; }

StandardValue NearestStandardValue(ESeries series, float nominal) {
  // No series value is near a value that is not positive and finite; it is
  // kept as it is rather than searched for without end.
  if (!(nominal > 0.0f) || !std::isfinite(nominal)) return {nominal, 0.0f};
  const SeriesEntry& e = Entry(series);
  const double x = nominal;
  const long n = static_cast<long>(e.decade.size());
  // The values lie within a step of 10^(i/N); the loops settle the bracket
  // value(i) <= x < value(i + 1) from that first guess.
  long i = static_cast<long>(std::floor(n * std::log10(x)));
  while (ApproximateValue(e, i) > x) --i;
  while (ApproximateValue(e, i + 1) <= x) ++i;
  const double below = ApproximateValue(e, i);
  const double above = ApproximateValue(e, i + 1);
  const long nearest = std::log(above / x) < std::log(x / below) ? i + 1 : i;

  StandardValue result;
  result.value = ExactSingle(Position(e, nearest));
  result.error_percent = static_cast<float>((static_cast<double>(result.value) - x) / x * 100.0);
  return result;
}

}  // namespace zd
