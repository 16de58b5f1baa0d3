// The design dialogue driven by scripted keys: the entries and what they
// refuse, the coefficient screens, and the road to the saved deck.
#include "screens/design_dialogue.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "support/screen_assertions.h"
#include "support/test_session.h"

namespace zd {
namespace {

using testing::MemoryFileSystem;
using testing::RunsUntilIdle;
using testing::ShowsAt;
using testing::TestSession;
using enum FilterFamily;

// Runs the dialogue until the script runs out.
void RunUntilIdle(TestSession& t, FilterFamily family) {
  t.console.SetColor(7, 1);
  EXPECT_TRUE(RunsUntilIdle([&] { RunDesignDialogue(t.session, family); }));
}

std::string Row(const TestSession& t, int row, int from, int length) {
  return t.console.RowText(row, from, from + length - 1);
}

TEST(DesignDialogue, ButterworthCoefficientScreen) {
  TestSession t;
  t.keys.Type("3").Enter();
  RunUntilIdle(t, kButterworth);
  EXPECT_TRUE(ShowsAt(t.console, 4, 2, "NORMALIZED BUTTERWORTH COEFFICIENTS: ORDER =  3 "));
  const char* lines[] = {"g 0  =  1 ", "g 1  =  1 ", "g 2  =  2 ", "g 3  =  1 ", "g 4  =  1 "};
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(Row(t, 5 + k, 7, 10), lines[k]) << k;
  EXPECT_TRUE(ShowsAt(t.console, 5, 2, "     "));
  EXPECT_EQ(Row(t, 10, 2, 75), std::string(75, ' '));
  EXPECT_EQ(Row(t, 25, 1, 77), std::string(77, ' '));  // the menu row is blank
  EXPECT_TRUE(ShowsAt(t.console, 24, 1, "...Press any key to cont..."));
  EXPECT_EQ(Row(t, 24, 28, 50), std::string(50, ' '));
}

TEST(DesignDialogue, TchebychevCoefficientScreenWithRippleAndLoadLine) {
  TestSession t;
  t.keys.Type("4").Enter().Type(".5").Enter();
  RunUntilIdle(t, kTchebychev);
  EXPECT_TRUE(ShowsAt(t.console, 4, 2, "NORMALIZED TCHEBYCHEV COEFFICIENTS: ORDER =  4 "));
  EXPECT_TRUE(ShowsAt(t.console, 5, 7, "Peak Ripple =  .5 dB, Rload =  .5040002 "));
  const char* lines[] = {"g 0  =  1 ",        "g 1  =  1.670356 ", "g 2  =  1.19255 ",
                         "g 3  =  2.366169 ", "g 4  =  .8418601 ", "g 5  =  .5040002 "};
  for (int k = 0; k <= 5; ++k) {
    EXPECT_EQ(Row(t, 6 + k, 7, static_cast<int>(std::string(lines[k]).size())), lines[k]) << k;
  }
  EXPECT_EQ(t.state.design.PassbandRipple, 0.5f);
}

TEST(DesignDialogue, OrderThirteenEndsOnRowNineteenAndTwenty) {
  TestSession b;
  b.keys.Type("13").Enter();
  RunUntilIdle(b, kButterworth);
  EXPECT_TRUE(ShowsAt(b.console, 19, 7, "g 14  =  1 "));
  TestSession t;
  t.keys.Type("13").Enter().Type("0.1").Enter();
  RunUntilIdle(t, kTchebychev);
  EXPECT_TRUE(ShowsAt(t.console, 20, 7, "g 14  =  1 "));
}

TEST(DesignDialogue, OrderEntryRefusals) {
  struct Case {
    std::string answer;
    int bells;
    const char* message;  // on row 25 before the screen scrolled, or null
  };
  const Case cases[] = {{"0", 1, nullptr},
                        {"14", 1, nullptr},
                        {"-1", 1, nullptr},
                        {"", 1, nullptr},
                        {"40000", 0, "Overflow"},
                        {"3x", 0, "Redo from start"},
                        {"3,4", 0, "Redo from start"}};
  for (const Case& c : cases) {
    TestSession t;
    t.keys.Type(c.answer).Enter();
    RunUntilIdle(t, kButterworth);
    EXPECT_EQ(t.tones.Bells(), c.bells) << c.answer;
    if (c.bells) {
      // The prompt row was cleared and the order is asked again at row 24.
      EXPECT_TRUE(ShowsAt(t.console, 24, 1, "Enter number of Lowpass Elements...(13MAX)...? "))
          << c.answer;
      EXPECT_EQ(Row(t, 24, 49, 29), std::string(29, ' '));
    }
  }
}

TEST(DesignDialogue, OverflowAndRedoScrollTheScreenAndAskAgainWhereTheCursorIs) {
  TestSession t;
  t.keys.Type("40000").Enter();
  RunUntilIdle(t, kButterworth);
  // Row 24 answer, line break to 25, "Overflow", scroll, "Redo from start",
  // scroll, and the prompt again on row 25.
  EXPECT_TRUE(ShowsAt(t.console, 22, 1, "Enter number of Lowpass Elements...(13MAX)...? 40000"));
  EXPECT_TRUE(ShowsAt(t.console, 23, 1, "Overflow"));
  EXPECT_TRUE(ShowsAt(t.console, 24, 1, "Redo from start"));
  EXPECT_TRUE(ShowsAt(t.console, 25, 1, "Enter number of Lowpass Elements...(13MAX)...? "));
}

TEST(DesignDialogue, FractionalOrdersRoundHalfToEven) {
  for (auto [answer, order] : {std::pair{"3.6", 4}, std::pair{"2.5", 2}}) {
    TestSession t;
    t.keys.Type(answer).Enter();
    RunUntilIdle(t, kButterworth);
    EXPECT_EQ(Row(t, 4, 2, 48),
              "NORMALIZED BUTTERWORTH COEFFICIENTS: ORDER =  " + std::to_string(order) + " ");
  }
}

TEST(DesignDialogue, RippleRefusals) {
  struct Case {
    std::string answer;
    int bells;
  };
  // 1e-7 dB and 2000 dB are positive but the computation cannot take them.
  for (const Case& c :
       {Case{"0", 1}, Case{"-0.1", 1}, Case{"1e-7", 1}, Case{"2000", 1}, Case{"1E39", 0}}) {
    TestSession t;
    t.keys.Type("3").Enter().Type(c.answer).Enter();
    RunUntilIdle(t, kTchebychev);
    EXPECT_EQ(t.tones.Bells(), c.bells) << c.answer;
    EXPECT_EQ(Row(t, 4, 2, 10), std::string(10, ' ')) << "no coefficients for " << c.answer;
  }
  TestSession t;
  t.keys.Type("3").Enter().Type("1e-1").Enter();
  RunUntilIdle(t, kTchebychev);
  EXPECT_EQ(t.state.design.PassbandRipple, 0.1f);
  EXPECT_EQ(t.tones.Bells(), 0);
}

TEST(DesignDialogue, SourceAndCutoffRefusals) {
  struct Case {
    FilterFamily family;
    std::string order, rs, fc;
    int bells;
  };
  const Case cases[] = {
      {kButterworth, "3", "0", "", 1},
      {kButterworth, "3", "-50", "", 1},
      {kButterworth, "3", "50", "0", 1},
      // The load of an even Tchebychev series-inductor ladder is Rs / g(n+1).
      {kTchebychev, "4", "3e38", "", 1},
      // The angular frequency leaves the single range.
      {kButterworth, "3", "50", "1e38", 1},
      // The source current 2 / Rs leaves the single range.
      {kButterworth, "3", "5e-39", "", 1},
      // The transient times, multiples of 1 / fc, leave the single range.
      {kButterworth, "3", "1", "1e-38", 1},
      // The sweep's end, 20 fc, leaves the single range.
      {kButterworth, "3", "50", "5.4e37", 1},
      {kButterworth, "3", "50", "1e6", 0},
      // The neighbours of the three refused designs, inside the range.
      {kButterworth, "3", "1e-38", "1000", 0},
      {kButterworth, "3", "1", "1e-37", 0},
      {kButterworth, "3", "50", "1.7e37", 0},
  };
  for (const Case& c : cases) {
    TestSession t;
    t.keys.Type(c.order).Enter();
    if (c.family == kTchebychev) t.keys.Type("0.5").Enter();
    t.keys.Type("k").Type(c.rs).Enter();
    if (!c.fc.empty()) t.keys.Type(c.fc).Enter();
    RunUntilIdle(t, c.family);
    EXPECT_EQ(t.tones.Bells(), c.bells) << c.rs << " " << c.fc;
  }
}

TEST(DesignDialogue, NoAtTheSaveQuestionEndsWithoutTheTopologyQuestion) {
  for (const char* answer : {"n", "N", "\r", "x"}) {
    TestSession t;
    t.keys.Type("3").Enter().Type("k").Type("50").Enter().Type("1E6").Enter().Type("k");
    t.keys.Type(answer);
    t.console.SetColor(7, 1);
    RunDesignDialogue(t.session, kButterworth);  // returns: nothing more is asked
    EXPECT_TRUE(t.keys.Empty());
    EXPECT_TRUE(ShowsAt(t.console, 24, 1, "Save circuit as a PSPICE DECK...[ Y/N ]? "));
    EXPECT_EQ(t.files.Calls(testing::MemoryFileSystem::Call::kCreate), 0) << answer;
    EXPECT_EQ(t.state.design.SourceResistance, 50.0f);
    EXPECT_EQ(t.state.design.CutoffFrequency, 1e6f);
  }
}

TEST(DesignDialogue, YesSavesTheChosenTopologyAndEndsWithTheLastKeyPrompt) {
  // The topology letter in either case.
  const struct {
    const char* answer;
    const char* form_line;  // the third line of the deck
  } cases[] = {
      {"L", "*   SERIES INDUCTOR INPUT      "},
      {"l", "*   SERIES INDUCTOR INPUT      "},
      {"C", "*   SHUNT CAPACITOR INPUT      "},
      {"c", "*   SHUNT CAPACITOR INPUT      "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    TestSession t;
    t.keys.Type("3").Enter().Type("k").Type("50").Enter().Type("1e6").Enter().Type("k");
    t.keys.Type("Y").Type(c.answer).Type("BUTTER3").Enter().Type("k");
    t.console.SetColor(7, 1);
    RunDesignDialogue(t.session, kButterworth);
    EXPECT_TRUE(t.keys.Empty());
    EXPECT_EQ(t.state.design.DeckFileName, "BUTTER3.CIR");
    const std::string deck = t.files.Read("BUTTER3.CIR");
    EXPECT_EQ(deck.substr(0, 26), "BUTTERWORTH LOWPASS FILTER");
    EXPECT_NE(deck.find(std::string("\r\n") + c.form_line + "\r\n"), std::string::npos);
    EXPECT_TRUE(ShowsAt(t.console, 25, 50, "..Press any key to cont.."));
  }
}

// The keys that take a third-order Butterworth design to the topology question.
void ReachTopologyQuestion(TestSession& t) {
  t.keys.Type("3").Enter().Type("k").Type("50").Enter().Type("1e6").Enter().Type("k").Type("Y");
}

// Any key but C, L and Escape at the topology question (another letter, Enter,
// a digit, an extended key) sounds the bell and asks again; the file name is
// asked only once a form is chosen, and the deck replaces the earlier one whole.
TEST(DesignDialogue, AWrongKeyAtTheTopologyQuestionRingsAndAsksAgain) {
  const std::string f1 = ExtendedKey(scan::kF1);
  TestSession t;
  t.files.AddFile("KEEP.CIR", "EARLIER\r\n");
  ReachTopologyQuestion(t);
  t.keys.Type("x").Enter().Type("1").Key(f1).Type("L").Type("KEEP").Enter().Type("k");
  t.console.SetColor(7, 1);
  RunDesignDialogue(t.session, kButterworth);
  EXPECT_TRUE(t.keys.Empty());
  EXPECT_EQ(t.tones.Bells(), 4);
  EXPECT_EQ(t.files.Calls(MemoryFileSystem::Call::kCreate), 1);
  const std::string deck = t.files.Read("KEEP.CIR");
  EXPECT_EQ(deck.substr(0, 26), "BUTTERWORTH LOWPASS FILTER");
  EXPECT_NE(deck.find("\r\n*   SERIES INDUCTOR INPUT      \r\n"), std::string::npos);
  EXPECT_TRUE(ShowsAt(t.console, 25, 50, "..Press any key to cont.."));
  // The wrong keys leave no trace in the deck: it is the deck of a plain L.
  TestSession plain;
  ReachTopologyQuestion(plain);
  plain.keys.Type("L").Type("KEEP").Enter().Type("k");
  RunDesignDialogue(plain.session, kButterworth);
  EXPECT_EQ(deck, plain.files.Read("KEEP.CIR"));
}

// While it is asked again the question stays alone on the prompt row, as the
// first time.
TEST(DesignDialogue, TheTopologyQuestionAskedAgainLooksAsTheFirstTime) {
  TestSession once;
  ReachTopologyQuestion(once);
  TestSession again;
  ReachTopologyQuestion(again);
  again.keys.Type("q").Type("?");
  RunUntilIdle(once, kButterworth);
  RunUntilIdle(again, kButterworth);
  EXPECT_TRUE(ShowsAt(again.console, 24, 1, "Choose Shunt C or Series L ...[C/L]?"));
  EXPECT_EQ(Row(again, 24, 37, 41), std::string(41, ' '));
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      ASSERT_EQ(again.console.At(row, column), once.console.At(row, column))
          << "row " << row << ", column " << column;
    }
  }
  EXPECT_EQ(again.console.Row(), once.console.Row());
  EXPECT_EQ(again.console.Column(), once.console.Column());
  EXPECT_EQ(again.tones.Bells(), once.tones.Bells() + 2);
}

// Escape at the topology question, at once or after a wrong key, gives the
// save up: no file name is asked, nothing is created, the earlier deck stays,
// and the dialogue ends without its last key prompt.
TEST(DesignDialogue, EscapeAtTheTopologyQuestionGivesTheSaveUp) {
  for (const std::string before : {"", "x"}) {
    SCOPED_TRACE("before Escape: '" + before + "'");
    TestSession t;
    t.files.AddFile("KEEP.CIR", "EARLIER\r\n");
    ReachTopologyQuestion(t);
    t.keys.Type(before).Key(std::string(1, kEscapeKey));
    t.console.SetColor(7, 1);
    RunDesignDialogue(t.session, kButterworth);  // returns: nothing more is asked
    EXPECT_TRUE(t.keys.Empty());
    EXPECT_EQ(t.tones.Bells(), static_cast<int>(before.size()));
    EXPECT_TRUE(ShowsAt(t.console, 24, 1, "Choose Shunt C or Series L ...[C/L]?"));
    EXPECT_EQ(t.files.Calls(MemoryFileSystem::Call::kCreate), 0);
    EXPECT_EQ(t.files.Names(), std::vector<std::string>{"KEEP.CIR"});
    EXPECT_EQ(t.files.Read("KEEP.CIR"), "EARLIER\r\n");
    EXPECT_EQ(t.state.design.DeckFileName, "");
    EXPECT_FALSE(t.session.channel.IsOpen());
  }
}

// A name the file system refuses (64, as a link that loops gives) asks for
// another name; Escape there gives the save up: nothing is written, the
// earlier deck stays as it was, and the dialogue ends as after N.
TEST(DesignDialogue, EscapeAtTheHandlersPromptGivesTheSaveUp) {
  TestSession t;
  t.files.AddFile("KEEP.CIR", "EARLIER\r\n");
  t.files.Fail(MemoryFileSystem::Call::kCreate, 1, RuntimeError(ErrorNumber::kBadFileName));
  t.keys.Type("3").Enter().Type("k").Type("50").Enter().Type("1e6").Enter().Type("k");
  t.keys.Type("Y").Type("C").Type("LOOP").Enter().Type("KEEP").Key(std::string(1, kEscapeKey));
  t.console.SetColor(7, 1);
  RunDesignDialogue(t.session, kButterworth);
  EXPECT_TRUE(t.keys.Empty()) << "no last key prompt";
  EXPECT_EQ(t.tones.Bells(), 1);
  EXPECT_TRUE(ShowsAt(t.console, 23, 37, "   Error code is 64 "));
  EXPECT_FALSE(t.session.channel.IsOpen());
  EXPECT_FALSE(t.session.errors.handler_active);
  EXPECT_EQ(t.files.Calls(MemoryFileSystem::Call::kCreate), 1);
  EXPECT_EQ(t.files.Read("KEEP.CIR"), "EARLIER\r\n");
  EXPECT_EQ(t.files.Names(), std::vector<std::string>{"KEEP.CIR"});
}

}  // namespace
}  // namespace zd
