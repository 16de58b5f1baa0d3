// The main menu loop, the key dispatcher and the quit sequence.
#include "screens/main_menu.h"

#include "screens/circuit_directory.h"
#include "text/text_writer.h"
#include "screens/information_screens.h"
#include "screens/main_screen.h"
#include "screens/program_exit.h"
#include "screens/runtime_error_handler.h"
#include "screens/screen_helpers.h"
#include "screens/session.h"
#include "screens/design_dialogue.h"
#include "text/letter_case.h"

namespace zd {
namespace {

constexpr std::string_view kGoodbye = ".......GOODBYE !";

[[noreturn]] void Quit(Session& session) {
  session.console.Clear();
  session.console.Locate(kPromptRow, 1);
  WriteText(session.screen, kGoodbye);
  EndLine(session.screen);
  PlayInvalidKeyTones(session);
  throw ProgramExit(kNormalExitStatus, {}, std::string(kGoodbye));
}

}  // namespace

void RunProgram(Session& session) {
  session.console.Clear();
  try {
    RunMainMenu(session);
  } catch (const RuntimeError& error) {
    ReportUntrappedError(session, error);
  }
}

void RunMainMenu(Session& session) {
  for (;;) {
    session.console.SetColor(7, 1);
    ShowTitleScreen(session);
    ShowMenuBar(session);
    PromptAt(session, "Please choose...", kPromptRow, 1, PromptMode::kShowOnly);
    session.console.SetCursorShape(0, 7);
    session.console.SetCursorVisible(true);
    // The keyboard waits in the kernel, so the idle menu costs no CPU.
    const std::string key = session.keyboard.WaitKey();
    if (key.size() == 1) DispatchMenuKey(session, key);
  }
}

void DispatchMenuKey(Session& session, std::string_view key) {
  switch (key.empty() ? '\0' : key[0]) {
    case 'a':
    case 'A':
      ShowAboutBox(session);
      WaitAnyKey(session);
      ShowMenuBar(session);
      break;
    case 'n':
    case 'N':
      ShowTechNote(session);
      WaitAnyKey(session);
      ShowMenuBar(session);
      break;
    case 'b':
    case 'B':
    case 't':
    case 'T':
      // The menu letter is the family's one-letter answer.
      RunDesignDialogue(session, *ParseFilterFamily(LowerCase(key)));
      ShowMenuBar(session);
      break;
    case 'l':
    case 'L':
      ShowCircuitDirectory(session, session.state.design.DeckFileName);
      break;
    case 'q':
    case 'Q':
      Quit(session);
    default:
      PlayInvalidKeyTones(session);
  }
}

void PlayInvalidKeyTones(Session& session) {
  for (int f = 1000; f <= 2000; f += 500) {
    const float ticks = static_cast<float>(f) / 7000.0f;
    session.tones.Tone(f, ticks);
  }
}

}  // namespace zd
