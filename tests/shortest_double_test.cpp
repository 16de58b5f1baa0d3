// The fast shortest text of a double against the C++ library's
// std::to_chars, which it replaces in the CSV and must match byte for byte,
// and against strtod, which must read it back as the same double.
#include "text/shortest_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zd {
namespace {

std::string Library(double v) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string Fast(double v) {
  char text[kShortestDoubleMaxChars];
  return std::string(text, WriteShortestDouble(text, v));
}

// The values where the layout changes: fixed against scientific on both
// sides of the point, the width of the exponent, the ends of the range.
std::vector<double> EdgeValues() {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                0.1,
                                1.5,
                                1e5,
                                1e-5,
                                1e-4,
                                123456.0,
                                1234567.0,
                                0.000123,
                                0.00012345678901234,
                                1e16,
                                1e22,
                                1e23,
                                123456789012345680.0,
                                9007199254740993.0,
                                1e100,
                                1e-100,
                                1e99,
                                1e-99,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::epsilon()};
  for (int e = -320; e <= 308; ++e) {
    for (double m : {1.0, 1.25, 2.5, 9.999999999999999, 3.0000000000000004}) {
      values.push_back(m * std::pow(10.0, e));
    }
  }
  for (std::int64_t n = 1; n < 100000000000000000LL; n = n * 10 + 7) {
    values.push_back(static_cast<double>(n));
  }
  return values;
}

TEST(ShortestDouble, MatchesToCharsAtTheLayoutEdges) {
  for (double v : EdgeValues()) {
    if (!std::isfinite(v)) continue;
    for (double signed_v : {v, -v}) {
      EXPECT_EQ(Fast(signed_v), Library(signed_v)) << std::hexfloat << signed_v;
    }
  }
}

// Every bit pattern that is finite, and values of the magnitudes a response
// has (frequencies, dB, VSWR, degrees, delays); each also reads back.
TEST(ShortestDouble, MatchesToCharsAndReadsBackOnRandomValues) {
  constexpr int kValues = 400000;
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> decades(-15.0, 12.0);
  int mismatches = 0;
  for (int i = 0; i < kValues && mismatches < 10; ++i) {
    double v = std::bit_cast<double>(random());
    if (!std::isfinite(v)) continue;
    if (i % 2 == 1) v = std::copysign(std::pow(10.0, decades(random)), v);
    const std::string fast = Fast(v);
    if (fast != Library(v)) {
      ++mismatches;
      ADD_FAILURE() << fast << " against " << Library(v);
    }
    EXPECT_EQ(std::strtod(fast.c_str(), nullptr), v) << fast;
    EXPECT_LE(fast.size(), kShortestDoubleMaxChars);
  }
}

}  // namespace
}  // namespace zd
