// The handler's report on rows 23..25, its branches by error number, and the
// standard report that ends the program.
#include "screens/runtime_error_handler.h"

#include <chrono>

#include "platform/error_messages.h"
#include "platform/cp437.h"
#include "text/text_writer.h"
#include "screens/program_exit.h"
#include "screens/screen_helpers.h"
#include "deck/deck_writer.h"
#include "screens/session.h"

namespace zd {
namespace {

// The report shows the device error code's low four bits only.
constexpr std::uint16_t kReportedDeviceCodeBits = 0x0F;

// The pause before the key that ends an untrapped report, so a key typed
// just before the error does not dismiss it unseen.
constexpr std::chrono::milliseconds kReportPause{500};

void WriteDeviceReport(Session& session, ErrorNumber number) {
  TextTarget& screen = session.screen;
  const DeviceFault& device = session.errors.last_device;
  session.console.Locate(kErrorRow, 1);
  WriteText(screen, "Last Device Error: ");
  WriteText(screen, Cp437FromSystemName(device.name));
  WriteText(screen, "  Erdev Code :");
  WriteNumber(screen, static_cast<int>(device.code & kReportedDeviceCodeBits));
  WriteText(screen, "   Error code is");
  WriteNumber(screen, ToInt(number));
}

void AskForDevice(Session& session, std::string_view message) {
  WriteText(session.screen, message);
  EndLine(session.screen);
  PromptAt(session, "Check printer...       Press any to cont...", kMenuRow, 1,
           PromptMode::kOneKey);
}

void AskForFileName(Session& session, std::string_view message) {
  WriteText(session.screen, message);
  ClearPromptLine(session);
  // Escape leaves a name that cannot be opened or created, instead of
  // asking again and again.
  const std::optional<std::string> name =
      PromptLineUnlessEscape(session, "ENTER FILENAME ( 8 LETTERS MAX ): ", kMenuRow, 1);
  if (!name) throw OperationAbandoned{};
  session.state.design.DeckFileName = *name + std::string(kDeckExtension);
}

// Passes the error on towards the standard report, naming where it happened.
[[noreturn]] void ThrowUntrapped(const Session& session, const RuntimeError& error) {
  RuntimeError untrapped = error;
  if (untrapped.Place().empty()) untrapped.SetPlace(session.errors.place);
  throw untrapped;
}

}  // namespace

GuardedStretch::GuardedStretch(Session& session, std::string_view place)
    : session_(session), outer_place_(session.errors.place) {
  session_.errors.handler_active = true;
  session_.errors.place = place;
}

GuardedStretch::~GuardedStretch() {
  session_.errors.handler_active = false;
  session_.errors.place = outer_place_;
}

void HandleRuntimeError(Session& session, const RuntimeError& error) {
  RuntimeErrorState& errors = session.errors;
  if (error.Device()) errors.last_device = *error.Device();
  if (!errors.handler_active || errors.handling) ThrowUntrapped(session, error);

  struct Handling {
    explicit Handling(RuntimeErrorState& e) : errors(e) { errors.handling = true; }
    ~Handling() { errors.handling = false; }
    RuntimeErrorState& errors;
  } handling(errors);

  const ErrorNumber n = error.Number();
  session.tones.Bell();
  WriteDeviceReport(session, n);
  ClearPromptLine(session);
  session.console.Locate(kPromptRow, 1);
  switch (n) {
    case ErrorNumber::kDeviceTimeout:
      AskForDevice(session, "DEVICE TIMEOUT");
      return;
    case ErrorNumber::kDeviceFault:
      AskForDevice(session, "DEVICE FAULT");
      return;
    case ErrorNumber::kOutOfPaper:
      AskForDevice(session, "OUT OF PAPER");
      throw ProgramExit(kNormalExitStatus);
    case ErrorNumber::kFileNotFound:
      AskForFileName(session, "FILE NOT FOUND");
      return;
    case ErrorNumber::kBadFileName:
      AskForFileName(session, "BAD FILE NAME");
      return;
    default:
      WriteText(session.screen, "UNRECOVERABLE ERROR");
      WriteNumber(session.screen, ToInt(n));
      EndLine(session.screen);
      // With the handler cleared the error counts as untrapped.
      errors.handler_active = false;
      ThrowUntrapped(session, error);
  }
}

void ReportUntrappedError(Session& session, const RuntimeError& error) {
  TextTarget& screen = session.screen;
  const std::string& place = error.Place().empty() ? session.errors.place : error.Place();
  const std::string report = std::string(StandardErrorMessage(error.Number())) + " in " + place;
  EndLine(screen);
  WriteText(screen, report);
  EndLine(screen);
  EndLine(screen);
  WriteText(screen, "Hit any key to return to system");
  session.keyboard.DiscardTypeAhead(kReportPause);
  session.keyboard.WaitKey();
  EndLine(screen);
  const int number = ToInt(error.Number());
  throw ProgramExit(number, "zandrift: " + report + " (error " + std::to_string(number) + ")");
}

}  // namespace zd
