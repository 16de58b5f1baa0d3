// The handler of the guarded stretches and the standard report.
#include "screens/runtime_error_handler.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/error_messages.h"
#include "screens/program_exit.h"
#include "screens/screen_helpers.h"
#include "support/error_number_printer.h"
#include "support/screen_assertions.h"
#include "support/test_session.h"

namespace zd {
namespace {

using testing::ShowsAt;
using testing::TestSession;
using enum ErrorNumber;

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
  t.Fill();
  t.state.design.DeckFileName = "NOPE.CIR";
  t.keys.Type("BUTTER3").Enter();
  FlakyStep step{{RuntimeError(kFileNotFound)}};
  RunStretch(t, step);

  EXPECT_EQ(step.attempts, 2);
  EXPECT_EQ(t.state.design.DeckFileName, "BUTTER3.CIR");
  EXPECT_EQ(t.tones.Bells(), 1);
  EXPECT_TRUE(
      ShowsAt(t.console, 23, 1, "Last Device Error:   Erdev Code : 0    Error code is 53 "));
  EXPECT_EQ(t.console.RowText(23, 57, 80), std::string(24, 'X'));  // rest of row 23 kept
  EXPECT_EQ(t.console.RowText(24, 1, 77), std::string(77, ' '));
  EXPECT_TRUE(ShowsAt(t.console, 24, 78, "XXX"));
  EXPECT_TRUE(ShowsAt(t.console, 25, 1, "ENTER FILENAME ( 8 LETTERS MAX ): BUTTER3"));
  EXPECT_FALSE(t.session.errors.handler_active);
}

TEST(RuntimeErrorHandler, EmptyNameBecomesDotCirAndAFurtherFailureIsHandledAgain) {
  TestSession t;
  t.keys.Enter().Type("OK").Enter();
  FlakyStep step{{RuntimeError(kBadFileName), RuntimeError(kFileNotFound)}};
  RunStretch(t, step);
  EXPECT_EQ(step.attempts, 3);
  EXPECT_EQ(t.state.design.DeckFileName, "OK.CIR");
  EXPECT_EQ(t.tones.Bells(), 2);
  EXPECT_TRUE(ShowsAt(t.console, 23, 37, "   Error code is 53 "));
}

// Escape at the handler's name prompt gives the operation up, whatever was
// typed; Escape in any other line only empties it.
TEST(RuntimeErrorHandler, EscapeAtTheNamePromptAbandonsTheOperation) {
  for (const ErrorNumber number : {kFileNotFound, kBadFileName}) {
    TestSession t;
    t.state.design.DeckFileName = "NOPE.CIR";
    t.keys.Type("HALF").Key(std::string(1, kEscapeKey)).Type("UNREAD");
    FlakyStep step{{RuntimeError(number)}};
    SCOPED_TRACE(ToInt(number));
    EXPECT_THROW(RunStretch(t, step), OperationAbandoned);
    EXPECT_EQ(step.attempts, 1);
    EXPECT_EQ(t.state.design.DeckFileName, "NOPE.CIR");
    EXPECT_FALSE(t.session.errors.handler_active);
    EXPECT_FALSE(t.session.errors.handling);
    EXPECT_TRUE(ShowsAt(t.console, 25, 1, "ENTER FILENAME ( 8 LETTERS MAX ): HALF"));
  }
  TestSession t;
  t.keys.Type("AB").Key(std::string(1, kEscapeKey)).Type("CD").Enter();
  EXPECT_EQ(PromptAt(t.session, "NAME? ", 24, 1, PromptMode::kLine), "CD");
}

TEST(RuntimeErrorHandler, DeviceNotReadyWaitsForOneKeyAndRepeats) {
  TestSession t;
  t.keys.Type("k");
  FlakyStep step{{RuntimeError(kDeviceTimeout, DeviceFault{"LPT1", 0x8002})}};
  RunStretch(t, step);
  EXPECT_EQ(step.attempts, 2);
  EXPECT_TRUE(
      ShowsAt(t.console, 23, 1, "Last Device Error: LPT1  Erdev Code : 2    Error code is 24 "));
  EXPECT_TRUE(ShowsAt(t.console, 24, 1, "DEVICE TIMEOUT"));
  EXPECT_TRUE(ShowsAt(t.console, 25, 1, "Check printer...       Press any to cont..."));
  EXPECT_TRUE(t.keys.Empty());
}

TEST(RuntimeErrorHandler, DeviceRecordOutlivesTheErrorThatSetItAndKeepsLowFourBits) {
  TestSession t;
  t.keys.Type("k").Type("NAME").Enter();
  FlakyStep step{
      {RuntimeError(kDeviceFault, DeviceFault{"PRN", 0x801A}), RuntimeError(kFileNotFound)}};
  RunStretch(t, step);
  EXPECT_TRUE(
      ShowsAt(t.console, 23, 1, "Last Device Error: PRN  Erdev Code : 10    Error code is 53 "));
}

// Every error number takes its branch: the device questions wait for one key
// and run the step again (out of paper ends the program), the file-name
// questions take a new name and run it again, and every other number is
// unrecoverable and goes on untrapped.
TEST(RuntimeErrorHandler, EveryErrorNumberTakesItsBranch) {
  enum class Outcome { kRunAgain, kProgramEnds, kUntrapped };
  constexpr std::string_view kCheckPrinter = "Check printer...       Press any to cont...";
  constexpr std::string_view kFileName = "ENTER FILENAME ( 8 LETTERS MAX ): NAME";
  const struct {
    ErrorNumber number;
    std::string prompt_row;     // row 24 after the handler
    std::string_view menu_row;  // row 25 after the handler, empty when not asked
    Outcome outcome;
  } rows[] = {
      {kIllegalFunctionCall, "UNRECOVERABLE ERROR 5 ", "", Outcome::kUntrapped},
      {kTypeMismatch, "UNRECOVERABLE ERROR 13 ", "", Outcome::kUntrapped},
      {kDeviceTimeout, "DEVICE TIMEOUT", kCheckPrinter, Outcome::kRunAgain},
      {kDeviceFault, "DEVICE FAULT", kCheckPrinter, Outcome::kRunAgain},
      {kOutOfPaper, "OUT OF PAPER", kCheckPrinter, Outcome::kProgramEnds},
      {kBadFileNameOrNumber, "UNRECOVERABLE ERROR 52 ", "", Outcome::kUntrapped},
      {kFileNotFound, "", kFileName, Outcome::kRunAgain},
      {kBadFileMode, "UNRECOVERABLE ERROR 54 ", "", Outcome::kUntrapped},
      {kFileAlreadyOpen, "UNRECOVERABLE ERROR 55 ", "", Outcome::kUntrapped},
      {kDeviceIoError, "UNRECOVERABLE ERROR 57 ", "", Outcome::kUntrapped},
      {kDiskFull, "UNRECOVERABLE ERROR 61 ", "", Outcome::kUntrapped},
      {kInputPastEndOfFile, "UNRECOVERABLE ERROR 62 ", "", Outcome::kUntrapped},
      {kBadFileName, "", kFileName, Outcome::kRunAgain},
      {kTooManyFiles, "UNRECOVERABLE ERROR 67 ", "", Outcome::kUntrapped},
      {kDeviceUnavailable, "UNRECOVERABLE ERROR 68 ", "", Outcome::kUntrapped},
      {kPermissionDenied, "UNRECOVERABLE ERROR 70 ", "", Outcome::kUntrapped},
      {kDiskNotReady, "UNRECOVERABLE ERROR 71 ", "", Outcome::kUntrapped},
      {kDiskMediaError, "UNRECOVERABLE ERROR 72 ", "", Outcome::kUntrapped},
      {kPathFileAccessError, "UNRECOVERABLE ERROR 75 ", "", Outcome::kUntrapped},
      {kPathNotFound, "UNRECOVERABLE ERROR 76 ", "", Outcome::kUntrapped},
  };
  for (const auto& row : rows) {
    const std::string number = std::to_string(ToInt(row.number));
    SCOPED_TRACE("error " + number);
    TestSession t;
    if (row.menu_row == kCheckPrinter) t.keys.Type("k");
    if (row.menu_row == kFileName) t.keys.Type("NAME").Enter();
    FlakyStep step{{RuntimeError(row.number)}};
    Outcome outcome = Outcome::kRunAgain;
    try {
      RunStretch(t, step);
    } catch (const ProgramExit& exit) {
      outcome = Outcome::kProgramEnds;
      EXPECT_EQ(exit.status, kNormalExitStatus);
    } catch (const RuntimeError& error) {
      outcome = Outcome::kUntrapped;
      EXPECT_EQ(error.Number(), row.number);
      EXPECT_EQ(error.Place(), "SaveNetlistDeck");
    }
    EXPECT_EQ(outcome, row.outcome);
    EXPECT_EQ(step.attempts, row.outcome == Outcome::kRunAgain ? 2 : 1);
    EXPECT_EQ(t.tones.Bells(), 1);
    EXPECT_TRUE(ShowsAt(t.console, 23, 37, "   Error code is " + number + " "));
    EXPECT_EQ(t.console.RowText(24, 1, 77), testing::Padded(row.prompt_row, 77));
    if (!row.menu_row.empty()) {
      EXPECT_TRUE(ShowsAt(t.console, 25, 1, row.menu_row));
    }
    if (row.menu_row == kFileName) {
      EXPECT_EQ(t.state.design.DeckFileName, "NAME.CIR");
    }
    EXPECT_TRUE(t.keys.Empty());
    EXPECT_FALSE(t.session.errors.handler_active);
  }
}

TEST(RuntimeErrorHandler, OtherErrorsAreUnrecoverableAndEndWithTheStandardReport) {
  TestSession t;
  t.keys.Type("k");
  FlakyStep step{{RuntimeError(kDiskFull)}};
  try {
    RunStretch(t, step);
    FAIL() << "the stretch went on";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.Number(), kDiskFull);
    EXPECT_FALSE(t.session.errors.handler_active);
    EXPECT_TRUE(ShowsAt(t.console, 24, 1, "UNRECOVERABLE ERROR 61 "));
    try {
      ReportUntrappedError(t.session, error);
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, ToInt(kDiskFull));
      EXPECT_NE(exit.message.find("Disk full in SaveNetlistDeck"), std::string::npos);
    }
  }
  EXPECT_EQ(step.attempts, 1);
  // Rows 24 and 25 end the report: the message, then the key prompt; every
  // line end on the bottom row scrolled the screen.
  EXPECT_TRUE(ShowsAt(t.console, 22, 1, "Disk full in SaveNetlistDeck"));
  EXPECT_TRUE(ShowsAt(t.console, 24, 1, "Hit any key to return to system"));
  EXPECT_EQ(t.keys.Discards(), 1);
  EXPECT_TRUE(t.keys.Empty());
}

TEST(RuntimeErrorHandler, ErrorsOutsideGuardedStretchesAreNotHandled) {
  TestSession t;
  FlakyStep step{{RuntimeError(kFileNotFound)}};
  EXPECT_THROW(RunGuardedStep(t.session, std::ref(step)), RuntimeError);
  EXPECT_EQ(t.tones.Bells(), 0);
  EXPECT_EQ(step.attempts, 1);
}

TEST(RuntimeErrorHandler, AnErrorWhileHandlingIsUntrapped) {
  TestSession t;
  t.keys.Fail(kDeviceIoError);  // the file-name prompt itself fails
  FlakyStep step{{RuntimeError(kFileNotFound)}};
  try {
    RunStretch(t, step);
    FAIL();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.Number(), kDeviceIoError);
  }
  EXPECT_EQ(step.attempts, 1);
}

TEST(RuntimeErrorHandler, WaitAnyKeyIsAGuardedStretch) {
  TestSession t;
  t.keys.Fail(kDeviceTimeout).Type("k").Type("z");
  WaitAnyKey(t.session);  // the failed wait is repeated after the handler's key
  EXPECT_TRUE(ShowsAt(t.console, 24, 1, "DEVICE TIMEOUT"));
  EXPECT_TRUE(t.keys.Empty());
  EXPECT_FALSE(t.session.errors.handler_active);
}

// Every error number: the number the reports print and the exit status
// takes, and its standard message.
TEST(RuntimeErrorHandler, EveryErrorNumberAndItsStandardMessage) {
  const struct {
    ErrorNumber number;
    int printed;
    std::string_view message;
  } rows[] = {
      {kIllegalFunctionCall, 5, "Unprintable error"},
      {kOutOfMemory, 7, "Out of memory"},
      {kTypeMismatch, 13, "Unprintable error"},
      {kDeviceTimeout, 24, "Device timeout"},
      {kDeviceFault, 25, "Device fault"},
      {kOutOfPaper, 27, "Out of paper"},
      {kBadFileNameOrNumber, 52, "Bad file name or number"},
      {kFileNotFound, 53, "File not found"},
      {kBadFileMode, 54, "Bad file mode"},
      {kFileAlreadyOpen, 55, "File already open"},
      {kDeviceIoError, 57, "Device I/O error"},
      {kDiskFull, 61, "Disk full"},
      {kInputPastEndOfFile, 62, "Input past end of file"},
      {kBadFileName, 64, "Bad file name"},
      {kTooManyFiles, 67, "Too many files"},
      {kDeviceUnavailable, 68, "Device unavailable"},
      {kPermissionDenied, 70, "Permission denied"},
      {kDiskNotReady, 71, "Disk not ready"},
      {kDiskMediaError, 72, "Disk-media error"},
      {kPathFileAccessError, 75, "Path/File access error"},
      {kPathNotFound, 76, "Path not found"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ToInt(row.number), row.printed);
    EXPECT_EQ(StandardErrorMessage(row.number), row.message) << row.printed;
    EXPECT_EQ(std::string(RuntimeError(row.number).what()),
              "run-time error " + std::to_string(row.printed));
  }
}

}  // namespace
}  // namespace zd
