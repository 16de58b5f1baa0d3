// The circuit table on the screen, cell for cell.
#include "screens/circuit_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/design_fixture.h"

namespace zd {
namespace {

using enum FilterFamily;

// A design on a screen filled with the sentinel, to see which cells the table
// leaves; the working directory shows that the console device does not become
// a file.
class CircuitTableTest : public testing::DesignFixture {
 protected:
  void SetUp() override {
    t.Fill();
    filled.emplace(t.console);
  }

  void Show(FilterFamily family, FilterOrder n) {
    ShowCircuitTable(t.session, family, n, t.state.elements, t.state.labels);
  }

  // The row from column 2 for the length of the expected text, with the cells
  // on either side still holding the fill.
  void ExpectLine(int row, const std::string& text) {
    EXPECT_EQ(t.console.RowText(row, 2, 1 + static_cast<int>(text.size())), text) << "row " << row;
    EXPECT_EQ(t.console.RowText(row, 1, 1), std::string(1, testing::kSentinelGlyph))
        << "row " << row;
    const int after = 2 + static_cast<int>(text.size());
    EXPECT_EQ(t.console.RowText(row, after),
              std::string(kScreenColumns + 1 - after, testing::kSentinelGlyph))
        << "row " << row;
  }

  void ExpectUntouched(int row) { EXPECT_TRUE(testing::RowUnchanged(t.console, *filled, row)); }

  std::optional<testing::ScreenSnapshot> filled;
};

TEST_F(CircuitTableTest, ButterworthThirdOrderExample) {
  Design(kButterworth, 3);
  Show(kButterworth, 3);
  for (int row = 1; row <= 3; ++row) ExpectUntouched(row);
  ExpectLine(4, " BUTTERWORTH LOWPASS FILTER       ORDER :  3");
  ExpectLine(5, " 3 dB Cutoff Frequency:  1.000000E+06 Hz");
  ExpectUntouched(6);
  ExpectLine(7, " SHUNT CAPACITOR INPUT         SERIES INDUCTOR INPUT");
  ExpectLine(8, " Ro    =     5.000000E+01      Ro    =     5.000000E+01     ");
  ExpectLine(9, " C1 =        3.183099E-09      L1 =        7.957747E-06     ");
  ExpectLine(10, " L2 =        1.591549E-05      C2 =        6.366197E-09     ");
  ExpectLine(11, " C3 =        3.183099E-09      L3 =        7.957747E-06     ");
  ExpectLine(12, " Rload =     5.000000E+01      Rload =     5.000000E+01     ");
  for (int row = 13; row <= 25; ++row) ExpectUntouched(row);
  EXPECT_EQ(t.console.Row(), 13);
  EXPECT_EQ(t.console.Column(), 1);
  EXPECT_EQ(t.files.Calls(testing::MemoryFileSystem::Call::kCreate), 0);
  EXPECT_TRUE(t.files.Names().empty());
}

TEST_F(CircuitTableTest, LabelsAreExchangedOnEvenRowsAndOuterColumnsKept) {
  for (auto& row : t.state.labels) row = {"n0", "old", "old", "n3"};
  Design(kButterworth, 4);
  Show(kButterworth, 4);
  const NetlistLabels& l = t.state.labels;
  const std::array<std::array<std::string, 2>, 6> expected = {{{"Ro    = ", "Ro    = "},
                                                               {"C1 = ", "L1 = "},
                                                               {"L2 = ", "C2 = "},
                                                               {"C3 = ", "L3 = "},
                                                               {"L4 = ", "C4 = "},
                                                               {"Rload = ", "Rload = "}}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(l[i][1], expected[i][0]) << "row " << i;
    EXPECT_EQ(l[i][2], expected[i][1]) << "row " << i;
    EXPECT_EQ(l[i][0], "n0");
    EXPECT_EQ(l[i][3], "n3");
  }
  EXPECT_EQ(l[6][1], "old");  // rows above n+1 keep what they held
}

TEST_F(CircuitTableTest, TchebychevHeaderShowsTheRipple) {
  Design(kTchebychev, 4, 0.5f);
  Show(kTchebychev, 4);
  ExpectLine(4, " TCHEBYCHEV LOWPASS FILTER           ORDER :  4");
  ExpectLine(5, " Passband Ripple = 0.500 dB   Cutoff Frequency:  1.000000E+06 Hz");
  ExpectLine(8, " Ro    =     5.000000E+01      Ro    =     5.000000E+01     ");
  // Even order: the two forms end in different loads.
  ExpectLine(13, " Rload =     2.520001E+01      Rload =     9.920630E+01     ");
  EXPECT_EQ(t.console.Row(), 14);
}

TEST_F(CircuitTableTest, RippleTooWideForItsFieldIsMarkedAndTheLineGoesOn) {
  Design(kTchebychev, 3, 12.5f);
  Show(kTchebychev, 3);
  ExpectLine(5, " Passband Ripple = %12.500 dB   Cutoff Frequency:  1.000000E+06 Hz");
}

TEST_F(CircuitTableTest, ThirteenthOrderFillsTheWorkAreaExactly) {
  Design(kButterworth, 13);
  Show(kButterworth, 13);
  // Label cells of both halves, row 8 + i for ladder row i.
  const std::array<std::array<std::string, 2>, 15> labels = {{
      {" Ro    =", " Ro    ="},
      {" C1 =   ", " L1 =   "},
      {" L2 =   ", " C2 =   "},
      {" C3 =   ", " L3 =   "},
      {" L4 =   ", " C4 =   "},
      {" C5 =   ", " L5 =   "},
      {" L6 =   ", " C6 =   "},
      {" C7 =   ", " L7 =   "},
      {" L8 =   ", " C8 =   "},
      {" C9 =   ", " L9 =   "},
      {" L10 =  ", " C10 =  "},
      {" C11 =  ", " L11 =  "},
      {" L12 =  ", " C12 =  "},
      {" C13 =  ", " L13 =  "},
      {" Rload =", " Rload ="},
  }};
  for (int i = 0; i <= 14; ++i) {
    EXPECT_EQ(t.console.RowText(8 + i, 2, 9), labels[i][0]) << "row " << 8 + i;
    EXPECT_EQ(t.console.RowText(8 + i, 32, 39), labels[i][1]) << "row " << 8 + i;
    EXPECT_EQ(t.console.RowText(8 + i, 62), std::string(19, 'X')) << "row " << 8 + i;
  }
  ExpectLine(22, " Rload =     5.000000E+01      Rload =     5.000000E+01     ");
  ExpectUntouched(23);
  ExpectUntouched(1);  // nothing scrolled
  EXPECT_EQ(t.console.Row(), 23);
  EXPECT_EQ(t.console.Column(), 1);
}

TEST_F(CircuitTableTest, TwoDigitLabelIsPaddedToItsField) {
  Design(kButterworth, 10);
  Show(kButterworth, 10);
  EXPECT_EQ(t.console.RowText(17, 2, 14), " C9 =        ");
  EXPECT_EQ(t.console.RowText(18, 2, 14), " L10 =       ");
  EXPECT_EQ(t.console.RowText(18, 32, 44), " C10 =       ");
  ExpectLine(19, " Rload =     5.000000E+01      Rload =     5.000000E+01     ");
}

TEST_F(CircuitTableTest, FirstOrderHasOneElementRow) {
  Design(kButterworth, 1);
  Show(kButterworth, 1);
  ExpectLine(4, " BUTTERWORTH LOWPASS FILTER       ORDER :  1");
  ExpectLine(8, " Ro    =     5.000000E+01      Ro    =     5.000000E+01     ");
  EXPECT_EQ(t.console.RowText(9, 2, 14), " C1 =        ");
  EXPECT_EQ(t.console.RowText(9, 32, 44), " L1 =        ");
  ExpectLine(10, " Rload =     5.000000E+01      Rload =     5.000000E+01     ");
  ExpectUntouched(11);
  EXPECT_EQ(t.console.Row(), 11);
}

}  // namespace
}  // namespace zd
