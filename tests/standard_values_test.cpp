// The preferred-number series against the published IEC 60063 tables and
// their known relations, and the nearest value by ratio on both sides of a
// geometric midpoint and across decade edges.
#include "filter/standard_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zd {
namespace {

std::vector<int> Decade(ESeries series) {
  const auto d = ESeriesDecade(series);
  return {d.begin(), d.end()};
}

// The two-digit series as printed in the standard.
std::vector<int> Published(const std::string& text) {
  std::istringstream in(text);
  std::vector<int> values;
  for (double v; in >> v;) values.push_back(static_cast<int>(std::lround(v * 10)));
  return values;
}

// E48, E96 and E192 are 10^(k/N) rounded to three digits, with the one value
// the standard sets apart: 920 in E192 where the rounding gives 919.
std::vector<int> ThreeDigitSeries(int n) {
  std::vector<int> values;
  for (int k = 0; k < n; ++k)
    values.push_back(static_cast<int>(std::lround(100 * std::pow(10.0, double(k) / n))));
  if (n == 192) {
    EXPECT_EQ(values[185], 919);
    values[185] = 920;
  }
  return values;
}

TEST(ESeriesTables, EveryPublishedValueInOrder) {
  EXPECT_EQ(Decade(ESeries::kE6), Published("1.0 1.5 2.2 3.3 4.7 6.8"));
  EXPECT_EQ(Decade(ESeries::kE12), Published("1.0 1.2 1.5 1.8 2.2 2.7 3.3 3.9 4.7 5.6 6.8 8.2"));
  EXPECT_EQ(Decade(ESeries::kE24), Published("1.0 1.1 1.2 1.3 1.5 1.6 1.8 2.0 2.2 2.4 2.7 3.0 "
                                             "3.3 3.6 3.9 4.3 4.7 5.1 5.6 6.2 6.8 7.5 8.2 9.1"));
  EXPECT_EQ(Decade(ESeries::kE48), ThreeDigitSeries(48));
  EXPECT_EQ(Decade(ESeries::kE96), ThreeDigitSeries(96));
  EXPECT_EQ(Decade(ESeries::kE192), ThreeDigitSeries(192));

  const std::map<ESeries, int> counts = {{ESeries::kE6, 6},   {ESeries::kE12, 12},
                                         {ESeries::kE24, 24}, {ESeries::kE48, 48},
                                         {ESeries::kE96, 96}, {ESeries::kE192, 192}};
  for (ESeries s : kAllESeries) {
    const std::vector<int> d = Decade(s);
    EXPECT_EQ(static_cast<int>(d.size()), counts.at(s)) << ESeriesName(s);
    EXPECT_TRUE(std::adjacent_find(d.begin(), d.end(), std::greater_equal<>()) == d.end())
        << ESeriesName(s) << " not strictly ascending";
    const int first = ESeriesSignificantDigits(s) == 2 ? 10 : 100;
    EXPECT_EQ(d.front(), first) << ESeriesName(s);
    EXPECT_LT(d.back(), 10 * first) << ESeriesName(s);
  }
}

// Each series is every other value of the next finer one within its family.
TEST(ESeriesTables, EachSeriesIsEveryOtherValueOfTheNextFinerOne) {
  for (auto [coarse, fine] :
       {std::pair{ESeries::kE6, ESeries::kE12}, std::pair{ESeries::kE12, ESeries::kE24},
        std::pair{ESeries::kE48, ESeries::kE96}, std::pair{ESeries::kE96, ESeries::kE192}}) {
    const std::vector<int> c = Decade(coarse);
    const std::vector<int> f = Decade(fine);
    ASSERT_EQ(f.size(), 2 * c.size());
    for (std::size_t k = 0; k < c.size(); ++k) EXPECT_EQ(c[k], f[2 * k]) << ESeriesName(coarse);
  }
  // The three-digit family is no refinement of the two-digit one.
  const std::vector<int> e96 = Decade(ESeries::kE96);
  EXPECT_EQ(std::count(e96.begin(), e96.end(), 120), 0) << "E96 has no 1.2";
  const std::vector<int> e192 = Decade(ESeries::kE192);
  EXPECT_EQ(std::count(e192.begin(), e192.end(), 120), 1);
}

TEST(ESeriesNames, ParseInAnyCaseAndRoundTrip) {
  for (ESeries s : kAllESeries) {
    EXPECT_EQ(ParseESeries(ESeriesName(s)), s);
    std::string lower(ESeriesName(s));
    lower[0] = 'e';
    EXPECT_EQ(ParseESeries(lower), s);
  }
  for (const char* bad : {"", "E", "E3", "E10", "E1920", "12", " E12", "E12 "}) {
    EXPECT_EQ(ParseESeries(bad), std::nullopt) << bad;
  }
}

// Every value of every series, in decades from pico to giga, is its own
// nearest value with no error, and is the single nearest to its decimal.
TEST(NearestStandardValue, EveryStandardValueIsItsOwnNearest) {
  for (ESeries s : kAllESeries) {
    const int digits = ESeriesSignificantDigits(s);
    for (int v : Decade(s)) {
      for (int decade = -13; decade <= 9; ++decade) {
        const std::string text = std::to_string(v) + "e" + std::to_string(decade - digits + 1);
        const float exact = std::stof(text);
        const StandardValue nearest = NearestStandardValue(s, exact);
        EXPECT_EQ(nearest.value, exact) << ESeriesName(s) << " " << text;
        EXPECT_EQ(nearest.error_percent, 0.0f) << ESeriesName(s) << " " << text;
      }
    }
  }
}

struct NearestCase {
  ESeries series;
  float nominal;
  float standard;  // as the compiler reads the decimal
};

// On both sides of a geometric midpoint (where an arithmetic choice would
// go the other way) and across decade edges, up and down.
TEST(NearestStandardValue, NearestByRatioAcrossDecadeEdges) {
  // sqrt(1.0 * 1.2) = 1.095445; sqrt(8.2 * 10) = 9.055385;
  // sqrt(9.88 * 10) = 9.939819; sqrt(6.8 * 10) = 8.246211.
  for (const NearestCase& c : {
           NearestCase{ESeries::kE12, 9.9e-9f, 10e-9f},
           NearestCase{ESeries::kE12, 1.0954e-6f, 1.0e-6f},
           NearestCase{ESeries::kE12, 1.0955e-6f, 1.2e-6f},
           NearestCase{ESeries::kE12, 9.055e-12f, 8.2e-12f},
           NearestCase{ESeries::kE12, 9.056e-12f, 10e-12f},
           NearestCase{ESeries::kE12, 1.02e-3f, 1.0e-3f},
           NearestCase{ESeries::kE12, 2.65e-9f, 2.7e-9f},
           NearestCase{ESeries::kE6, 8.24e3f, 6.8e3f},
           NearestCase{ESeries::kE6, 8.25e3f, 10e3f},
           NearestCase{ESeries::kE6, 0.99f, 1.0f},
           NearestCase{ESeries::kE24, 2.85e-7f, 3.0e-7f},
           NearestCase{ESeries::kE24, 2.84e-7f, 2.7e-7f},
           NearestCase{ESeries::kE96, 1.2e-6f, 1.21e-6f},
           NearestCase{ESeries::kE192, 9.939e-5f, 9.88e-5f},
           NearestCase{ESeries::kE192, 9.940e-5f, 1.00e-4f},
           NearestCase{ESeries::kE192, 9.2e-9f, 9.20e-9f},
           NearestCase{ESeries::kE48, 5.429797e-09f, 5.36e-09f},
           NearestCase{ESeries::kE12, 3.4e38f, 3.3e38f},
       }) {
    const StandardValue got = NearestStandardValue(c.series, c.nominal);
    EXPECT_EQ(got.value, c.standard) << ESeriesName(c.series) << " " << c.nominal;
    const double error = (double{c.standard} - c.nominal) / c.nominal * 100.0;
    EXPECT_NEAR(got.error_percent, error, 1e-5 * std::abs(error) + 1e-7)
        << ESeriesName(c.series) << " " << c.nominal;
  }
  // 9.9 nF in E12 is 10 nF, 1.0101 % high.
  EXPECT_NEAR(NearestStandardValue(ESeries::kE12, 9.9e-9f).error_percent, 1.0101, 1e-4);
}

TEST(NearestStandardValue, KeepsWhatIsNoPositiveFiniteValue) {
  for (float v : {0.0f, -1.0f, INFINITY, -INFINITY, NAN}) {
    const StandardValue got = NearestStandardValue(ESeries::kE12, v);
    EXPECT_TRUE(got.value == v || (std::isnan(got.value) && std::isnan(v))) << v;
    EXPECT_EQ(got.error_percent, 0.0f) << v;
  }
}

// Between two neighbours the choice flips exactly once, at their geometric
// mean: walking up through every gap of E24 over a decade edge.
TEST(NearestStandardValue, ChoiceFlipsAtTheGeometricMeanOfEveryGap) {
  std::vector<double> values;
  for (int v : Decade(ESeries::kE24)) values.push_back(v / 10.0);
  values.push_back(10.0);
  values.push_back(11.0);
  for (std::size_t k = 0; k + 1 < values.size(); ++k) {
    const double mean = std::sqrt(values[k] * values[k + 1]);
    const float below = static_cast<float>(mean * (1 - 1e-6));
    const float above = static_cast<float>(mean * (1 + 1e-6));
    EXPECT_FLOAT_EQ(NearestStandardValue(ESeries::kE24, below).value, values[k]) << mean;
    EXPECT_FLOAT_EQ(NearestStandardValue(ESeries::kE24, above).value, values[k + 1]) << mean;
  }
}

}  // namespace
}  // namespace zd
