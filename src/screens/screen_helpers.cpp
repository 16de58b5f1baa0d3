// Prompts, the clear operations of the standard areas and the key wait.
#include "screens/screen_helpers.h"

#include "text/text_writer.h"
#include "platform/line_input.h"
#include "screens/session.h"

namespace zd {
namespace {

constexpr int kBlankedColumns = 77;

}  // namespace

std::string PromptAt(Session& session, std::string_view prompt, std::int16_t row,
                     std::int16_t column, PromptMode mode) {
  session.console.Locate(row, column);
  WriteText(session.screen, prompt);
  switch (mode) {
    case PromptMode::kShowOnly:
      return {};
    case PromptMode::kOneKey: {
      session.console.SetCursorVisible(true);
      std::string key = session.keyboard.WaitKey();
      // An extended key comes back as its leading code 0; its scan code is dropped.
      return std::string(1, key.empty() ? '\0' : key[0]);
    }
    case PromptMode::kLine:
      break;
  }
  return ReadEchoedLine(session.console, session.keyboard);
}

std::optional<std::string> PromptLineUnlessEscape(Session& session, std::string_view prompt,
                                                  std::int16_t row, std::int16_t column) {
  session.console.Locate(row, column);
  WriteText(session.screen, prompt);
  return ReadEchoedLine(session.console, session.keyboard, EscapeKey::kAbandonsLine);
}

void ClearPromptLine(Session& session) {
  session.console.Locate(kPromptRow, 1);
  WriteText(session.screen, std::string(kBlankedColumns, ' '));
  session.console.Locate(kPromptRow, 1);
}

void ClearMenuLine(Session& session) {
  session.console.Locate(kMenuRow, 1);
  WriteText(session.screen, std::string(kBlankedColumns, ' '));
}

void ClearWorkArea(Session& session) {
  for (int row = kWorkAreaTop; row <= kWorkAreaBottom; ++row) {
    session.console.Locate(row, 2);
    session.console.SetCursorVisible(false);
    WriteText(session.screen, std::string(75, ' '));
  }
}

void WaitAnyKey(Session& session) {
  GuardedStretch guarded(session, "WaitAnyKey");
  RunGuardedStep(session, [&] {
    PromptAt(session, "...Press any key to cont...", kPromptRow, 1, PromptMode::kShowOnly);
    session.console.SetCursorVisible(true);
  });
  RunGuardedStep(session, [&] { session.keyboard.WaitKey(); });
}

}  // namespace zd
