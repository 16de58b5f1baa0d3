// The golden table of stored prototype coefficients (data/prototype_bits.txt):
// the program must reproduce every bit of it, so that a compiler flag or a
// libm change that moves one bit of one coefficient fails the case by name.
// The table itself is checked against the closed forms evaluated in long
// double, so that a table regenerated from a wrong computation fails too.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/prototype_tables.h"

namespace zd {
namespace {

struct GoldenRow {
  FilterFamily family;
  std::string ripple_text;  // as typed, "-" for Butterworth
  float ripple = 0.0f;      // dB
  FilterOrder n = 0;
  std::vector<float> g;  // g(0) .. g(n+1)
};

std::vector<GoldenRow> ReadGoldenTable() {
  std::ifstream in(ZANDRIFT_TEST_DATA_DIR "/prototype_bits.txt");
  std::vector<GoldenRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string family;
    int order = 0;
    GoldenRow row;
    fields >> family >> row.ripple_text >> order;
    row.family = family == "butterworth" ? FilterFamily::kButterworth : FilterFamily::kTchebychev;
    row.n = static_cast<FilterOrder>(order);
    if (row.family == FilterFamily::kTchebychev)
      row.ripple = std::strtof(row.ripple_text.c_str(), nullptr);
    for (std::string hex; fields >> hex;) row.g.push_back(std::strtof(hex.c_str(), nullptr));
    rows.push_back(row);
  }
  return rows;
}

const std::vector<GoldenRow>& GoldenTable() {
  static const std::vector<GoldenRow> rows = ReadGoldenTable();
  return rows;
}

std::string CaseName(const ::testing::TestParamInfo<GoldenRow>& info) {
  const GoldenRow& row = info.param;
  std::string name = row.family == FilterFamily::kButterworth ? "Butterworth" : "Tchebychev_";
  if (row.family == FilterFamily::kTchebychev) {
    for (char c : row.ripple_text) name += c == '.' ? 'p' : c;
    name += "dB";
  }
  return name + (row.n < 10 ? "_n0" : "_n") + std::to_string(row.n);
}

std::string Hex(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
  return text;
}

// What a failing case prints as its parameter.
void PrintTo(const GoldenRow& row, std::ostream* out) {
  *out << (row.family == FilterFamily::kButterworth ? "Butterworth" : "Tchebychev ")
       << (row.family == FilterFamily::kTchebychev ? row.ripple_text + " dB" : "") << " order "
       << row.n;
}

PrototypeTable Computed(const GoldenRow& row) {
  return row.family == FilterFamily::kButterworth ? testing::ButterworthTable(row.n)
                                                  : testing::TchebychevTable(row.n, row.ripple);
}

// The classical closed forms (Matthaei, Young and Jones), in long double.
// The two exponential arguments, ripple / 17.37 and the ones formed from beta,
// can be moved by the offsets, to measure how a rounding of them propagates.
constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kRippleDivisor = 17.37L;

std::vector<long double> ButterworthClosedForm(int n) {
  std::vector<long double> g(n + 2, 1.0L);
  for (int k = 1; k <= n; ++k) g[k] = 2.0L * std::sin((2 * k - 1) * kPi / (2 * n));
  return g;
}

std::vector<long double> TchebychevRecursion(int n, long double ripple, long double ripple_offset,
                                             long double beta_offset) {
  const long double beta = std::log(1.0L / std::tanh(ripple / kRippleDivisor + ripple_offset));
  const long double gamma = std::sinh(beta / (2 * n) + beta_offset);
  std::vector<long double> a(n + 1), b(n + 1), g(n + 2, 1.0L);
  for (int k = 1; k <= n; ++k) {
    a[k] = std::sin((2 * k - 1) * kPi / (2 * n));
    const long double s = std::sin(k * kPi / n);
    b[k] = gamma * gamma + s * s;
  }
  g[1] = 2.0L * a[1] / gamma;
  for (int k = 2; k <= n; ++k) g[k] = 4.0L * a[k - 1] * a[k] / (b[k - 1] * g[k - 1]);
  if (n % 2 == 0) {
    // The load of the shunt-capacitor-input ladder, relative to the source.
    const long double t = std::tanh(beta / 4.0L + beta_offset);
    g[n + 1] = t * t;
  }
  return g;
}

long double Ulp(float value) {
  return static_cast<long double>(std::nextafter(value, INFINITY)) - value;
}

// Rounding to single precision, a few times over the chain of stores.
constexpr long double kRoundingUlps = 4.0L;
// A single-precision exponential of a small argument carries an absolute
// error of up to 2^-24 in that argument, and the Tchebychev chain amplifies
// it: coth of ripple / 17.37 cancels for small ripples, sinh of beta / 2n for
// large orders. The allowance is that error carried through the recursion.
const long double kExponentArgumentError = std::ldexp(1.0L, -24);

class PrototypeBits : public ::testing::TestWithParam<GoldenRow> {};

TEST_P(PrototypeBits, ProgramStoresEveryBitOfTheTable) {
  const GoldenRow& row = GetParam();
  ASSERT_EQ(row.g.size(), static_cast<std::size_t>(row.n + 2)) << "a malformed table row";
  const PrototypeTable g = Computed(row);
  for (int k = 0; k <= row.n + 1; ++k) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(g[k]), std::bit_cast<std::uint32_t>(row.g[k]))
        << "g(" << k << ") is " << Hex(g[k]) << ", the table holds " << Hex(row.g[k]);
  }
}

TEST_P(PrototypeBits, TableAgreesWithTheClosedForms) {
  const GoldenRow& row = GetParam();
  ASSERT_EQ(row.g.size(), static_cast<std::size_t>(row.n + 2)) << "a malformed table row";
  std::vector<long double> exact, allowance(row.n + 2, 0.0L);
  if (row.family == FilterFamily::kButterworth) {
    exact = ButterworthClosedForm(row.n);
  } else {
    const long double e = kExponentArgumentError;
    exact = TchebychevRecursion(row.n, row.ripple, 0, 0);
    const auto ripple_up = TchebychevRecursion(row.n, row.ripple, e, 0);
    const auto ripple_down = TchebychevRecursion(row.n, row.ripple, -e, 0);
    const auto beta_up = TchebychevRecursion(row.n, row.ripple, 0, e);
    const auto beta_down = TchebychevRecursion(row.n, row.ripple, 0, -e);
    for (int k = 0; k <= row.n + 1; ++k) {
      allowance[k] =
          (std::fabs(ripple_up[k] - ripple_down[k]) + std::fabs(beta_up[k] - beta_down[k])) / 2.0L;
    }
  }
  for (int k = 0; k <= row.n + 1; ++k) {
    const long double tolerance = kRoundingUlps * Ulp(row.g[k]) + allowance[k];
    EXPECT_LE(std::fabs(row.g[k] - exact[k]), tolerance)
        << "g(" << k << ") = " << Hex(row.g[k]) << " against " << static_cast<double>(exact[k]);
  }
}

INSTANTIATE_TEST_SUITE_P(Golden, PrototypeBits, ::testing::ValuesIn(GoldenTable()), CaseName);

// A table that lost rows would pass the cases above by having fewer of them.
TEST(PrototypeBitsTable, HoldsEveryOrderOfEachFamilyAndRippleOnce) {
  const std::set<std::string> ripples = {"0.01", "0.1", "0.5", "1", "3"};
  std::set<std::tuple<FilterFamily, std::string, int>> seen;
  for (const GoldenRow& row : GoldenTable()) {
    EXPECT_TRUE(seen.insert({row.family, row.ripple_text, row.n}).second)
        << "a second row for " << row.ripple_text << " order " << row.n;
  }
  for (int n = kMinimumOrder; n <= kMaximumOrder; ++n) {
    EXPECT_TRUE(seen.count({FilterFamily::kButterworth, "-", n})) << "Butterworth order " << n;
    for (const std::string& ripple : ripples) {
      EXPECT_TRUE(seen.count({FilterFamily::kTchebychev, ripple, n}))
          << "Tchebychev " << ripple << " dB order " << n;
    }
  }
  EXPECT_EQ(seen.size(), (1 + ripples.size()) * kMaximumOrder);
}

}  // namespace
}  // namespace zd
