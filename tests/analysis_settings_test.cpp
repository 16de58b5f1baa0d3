// The range of the deck's source and analysis numbers at the edges of the
// single range.
#include "filter/analysis_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zd {
namespace {

constexpr float kMax = std::numeric_limits<float>::max();

TEST(AnalysisSettings, SourceCurrentOverflowsBelowTwoOverTheLargestSingle) {
  // 2 / Rs is finite exactly when Rs >= 2 / FLT_MAX, rounded to a single.
  const float edge = static_cast<float>(2.0 / static_cast<double>(kMax));
  EXPECT_FALSE(SourceCurrentIsFinite(5e-39f));
  EXPECT_TRUE(SourceCurrentIsFinite(1e-38f));
  EXPECT_TRUE(SourceCurrentIsFinite(std::nextafter(edge, 1.0f)));
  EXPECT_FALSE(SourceCurrentIsFinite(std::nextafter(edge, 0.0f) / 2));
}

TEST(AnalysisSettings, TimesAndSweepOverflowAtBothEndsOfTheCutoffRange) {
  struct Case {
    float fc;
    bool finite;
  };
  // 15 periods overflow below 15 / FLT_MAX (about 4.4e-38); 20 fc above
  // FLT_MAX / 20 (about 1.7e37).
  for (const Case& c :
       {Case{1e-38f, false}, Case{4e-38f, false}, Case{5e-38f, true}, Case{1.0f, true},
        Case{1.7e37f, true}, Case{1.71e37f, false}, Case{5.4e37f, false}}) {
    EXPECT_EQ(AnalysisTimesAreFinite(c.fc), c.finite) << c.fc;
  }
}

TEST(AnalysisSettings, EachValueIsOneRoundedOperation) {
  const AnalysisSettings s = DeriveAnalysisSettings(75.0f, 1.001e6f);
  const float period = static_cast<float>(1.0 / 1.001e6f);
  EXPECT_EQ(s.period, period);
  EXPECT_EQ(s.tran_stop, static_cast<float>(static_cast<double>(period) * 15.0));
  EXPECT_EQ(s.source_current, static_cast<float>(2.0 / 75.0));
  EXPECT_EQ(s.ac_stop, 2.002e7f);
}

}  // namespace
}  // namespace zd
