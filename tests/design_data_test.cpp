// The one-letter answers that name a filter family and a ladder form.
#include "filter/design_data.h"

#include <gtest/gtest.h>

#include <optional>

namespace zd {
namespace {

using enum FilterFamily;
using enum LadderForm;

// The topology answers: "c" and "l" name the forms, anything else none.
TEST(ParseLadderForm, OnlyTheLowerCaseLettersNameAFormOrFamily) {
  EXPECT_EQ(ParseLadderForm("c"), kShuntCapacitorInput);
  EXPECT_EQ(ParseLadderForm("l"), kSeriesInductorInput);
  for (const char* other : {"x", "C", "L", "\r", "", "cl"}) {
    EXPECT_EQ(ParseLadderForm(other), std::nullopt) << other;
  }
  EXPECT_EQ(ParseFilterFamily("b"), kButterworth);
  EXPECT_EQ(ParseFilterFamily("t"), kTchebychev);
  for (const char* other : {"q", "B", "T", "", "bt"}) {
    EXPECT_EQ(ParseFilterFamily(other), std::nullopt) << other;
  }
}

}  // namespace
}  // namespace zd
