// The handler of the guarded stretches and the standard report.
#include "screens/runtime_error_handler.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/error_messages.h"
#include "screens/program_exit.h"
#include "screens/screen_helpers.h"
#include "support/test_session.h"

namespace zd {
namespace {

using testing::TestSession;

::testing::AssertionResult ShowsAt(const TestSession& t, int row, int column,
                                   const std::string& text) {
  const std::string shown =
      t.console.RowText(row, column, column + static_cast<int>(text.size()) - 1);
  if (shown == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " shows '" << shown << "'";
}

// A step that fails with the given errors, one per attempt, then succeeds.
struct FlakyStep {
  std::vector<RuntimeError> failures;
  int attempts = 0;
  void operator()() {
    ++attempts;
    if (static_cast<std::size_t>(attempts) <= failures.size()) throw failures[attempts - 1];
  }
};

void RunStretch(TestSession& t, FlakyStep& step) {
  GuardedStretch guarded(t.session, "SaveNetlistDeck");
  RunGuardedStep(t.session, std::ref(step));
}

TEST(RuntimeErrorHandler, MissingFileAsksForANewNameAndRepeatsTheStep) {
  TestSession t;
  t.Fill('X', 7, 1);
  t.state.design.DeckFileName = "NOPE.CIR";
  t.keys.Type("BUTTER3").Enter();
  FlakyStep step{{RuntimeError(53)}};
  RunStretch(t, step);

  EXPECT_EQ(step.attempts, 2);
  EXPECT_EQ(t.state.design.DeckFileName, "BUTTER3.CIR");
  EXPECT_EQ(t.tones.Bells(), 1);
  EXPECT_TRUE(ShowsAt(t, 23, 1, "Last Device Error:   Erdev Code : 0    Error code is 53 "));
  EXPECT_EQ(t.console.RowText(23, 57, 80), std::string(24, 'X'));  // rest of row 23 kept
  EXPECT_EQ(t.console.RowText(24, 1, 77), std::string(77, ' '));
  EXPECT_TRUE(ShowsAt(t, 24, 78, "XXX"));
  EXPECT_TRUE(ShowsAt(t, 25, 1, "ENTER FILENAME ( 8 LETTERS MAX ): BUTTER3"));
  EXPECT_FALSE(t.session.errors.handler_active);
}

TEST(RuntimeErrorHandler, EmptyNameBecomesDotCirAndAFurtherFailureIsHandledAgain) {
  TestSession t;
  t.keys.Enter().Type("OK").Enter();
  FlakyStep step{{RuntimeError(64), RuntimeError(53)}};
  RunStretch(t, step);
  EXPECT_EQ(step.attempts, 3);
  EXPECT_EQ(t.state.design.DeckFileName, "OK.CIR");
  EXPECT_EQ(t.tones.Bells(), 2);
  EXPECT_TRUE(ShowsAt(t, 23, 37, "   Error code is 53 "));
}

TEST(RuntimeErrorHandler, DeviceNotReadyWaitsForOneKeyAndRepeats) {
  TestSession t;
  t.keys.Type("k");
  FlakyStep step{{RuntimeError(24, DeviceFault{"LPT1", 0x8002})}};
  RunStretch(t, step);
  EXPECT_EQ(step.attempts, 2);
  EXPECT_TRUE(ShowsAt(t, 23, 1, "Last Device Error: LPT1  Erdev Code : 2    Error code is 24 "));
  EXPECT_TRUE(ShowsAt(t, 24, 1, "DEVICE TIMEOUT"));
  EXPECT_TRUE(ShowsAt(t, 25, 1, "Check printer...       Press any to cont..."));
  EXPECT_TRUE(t.keys.Empty());
}

TEST(RuntimeErrorHandler, DeviceRecordOutlivesTheErrorThatSetItAndKeepsLowFourBits) {
  TestSession t;
  t.keys.Type("k").Type("NAME").Enter();
  FlakyStep step{{RuntimeError(25, DeviceFault{"PRN", 0x801A}), RuntimeError(53)}};
  RunStretch(t, step);
  EXPECT_TRUE(ShowsAt(t, 23, 1, "Last Device Error: PRN  Erdev Code : 10    Error code is 53 "));
}

TEST(RuntimeErrorHandler, OutOfPaperEndsTheProgramWithStatusZero) {
  TestSession t;
  t.keys.Type("k");
  FlakyStep step{{RuntimeError(27, DeviceFault{"LPT1", 0x8009})}};
  try {
    RunStretch(t, step);
    FAIL() << "the stretch went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_EQ(step.attempts, 1);
  EXPECT_TRUE(ShowsAt(t, 24, 1, "OUT OF PAPER"));
}

TEST(RuntimeErrorHandler, OtherErrorsAreUnrecoverableAndEndWithTheStandardReport) {
  TestSession t;
  t.keys.Type("k");
  FlakyStep step{{RuntimeError(61)}};
  try {
    RunStretch(t, step);
    FAIL() << "the stretch went on";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.Number(), 61);
    EXPECT_FALSE(t.session.errors.handler_active);
    EXPECT_TRUE(ShowsAt(t, 24, 1, "UNRECOVERABLE ERROR 61 "));
    try {
      ReportUntrappedError(t.session, error);
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 61);
      EXPECT_NE(exit.message.find("Disk full in SaveNetlistDeck"), std::string::npos);
    }
  }
  EXPECT_EQ(step.attempts, 1);
  // Rows 24 and 25 end the report: the message, then the key prompt; every
  // line end on the bottom row scrolled the screen.
  EXPECT_TRUE(ShowsAt(t, 22, 1, "Disk full in SaveNetlistDeck"));
  EXPECT_TRUE(ShowsAt(t, 24, 1, "Hit any key to return to system"));
  EXPECT_EQ(t.keys.Discards(), 1);
  EXPECT_TRUE(t.keys.Empty());
}

TEST(RuntimeErrorHandler, ErrorsOutsideGuardedStretchesAreNotHandled) {
  TestSession t;
  FlakyStep step{{RuntimeError(53)}};
  EXPECT_THROW(RunGuardedStep(t.session, std::ref(step)), RuntimeError);
  EXPECT_EQ(t.tones.Bells(), 0);
  EXPECT_EQ(step.attempts, 1);
}

TEST(RuntimeErrorHandler, AnErrorWhileHandlingIsUntrapped) {
  TestSession t;
  t.keys.Fail(57);  // the file-name prompt itself fails
  FlakyStep step{{RuntimeError(53)}};
  try {
    RunStretch(t, step);
    FAIL();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.Number(), 57);
  }
  EXPECT_EQ(step.attempts, 1);
}

TEST(RuntimeErrorHandler, WaitAnyKeyIsAGuardedStretch) {
  TestSession t;
  t.keys.Fail(24).Type("k").Type("z");
  WaitAnyKey(t.session);  // the failed wait is repeated after the handler's key
  EXPECT_TRUE(ShowsAt(t, 24, 1, "DEVICE TIMEOUT"));
  EXPECT_TRUE(t.keys.Empty());
  EXPECT_FALSE(t.session.errors.handler_active);
}

TEST(RuntimeErrorHandler, StandardMessages) {
  EXPECT_EQ(StandardErrorMessage(61), "Disk full");
  EXPECT_EQ(StandardErrorMessage(75), "Path/File access error");
  EXPECT_EQ(StandardErrorMessage(5), "Unprintable error");
}

}  // namespace
}  // namespace zd
