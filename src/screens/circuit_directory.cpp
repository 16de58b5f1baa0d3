// The circuit file directory and the deck viewer.
//
// Bright white on blue holds from the first banner to the end of the viewer;
// only the key prompt at the end is white on blue.
#include "screens/circuit_directory.h"

#include <string_view>

#include "screens/directory_listing.h"
#include "text/output_channel.h"
#include "text/text_writer.h"
#include "screens/runtime_error_handler.h"
#include "screens/screen_helpers.h"
#include "deck/deck_writer.h"
#include "screens/session.h"

namespace zd {
namespace {

constexpr std::string_view kTopBanner =
    "*********************** CIRCUIT FILE DIRECTORY ***********************";
constexpr std::string_view kBottomBanner =
    "***********   IF NO FILES ARE LISTED, SAVE SOME!  ********************";
constexpr std::string_view kFileNamePrompt = "ENTER FILENAME(8 LETTERS MAX) TO DISPLAY:";

// The longest piece of a line held at once: a deck of any size, with or
// without line ends, is shown in bounded memory.
constexpr std::size_t kShownPiece = 16384;

// The file's lines from the top of the cleared screen; a long line wraps and
// the screen scrolls past the bottom row. Each step can be run again as it
// was: a failed read leaves the channel where its piece began.
void ShowDeckLines(Session& session, std::string& deck_file_name) {
  GuardedStretch guarded(session, "ShowCircuitDirectory");
  OutputChannel& channel = session.channel;
  // The handler may have replaced the name when the open runs again.
  RunGuardedStep(session,
                 [&] { channel.OpenForInput(DeckFileToOpen(session.files, deck_file_name)); });
  session.console.Clear();
  session.console.Locate(1, 1);
  bool inside_line = false;
  for (;;) {
    bool at_end = false;
    LinePiece piece;
    RunGuardedStep(session, [&] {
      at_end = channel.AtEnd();
      if (!at_end) piece = channel.ReadLinePiece(kShownPiece);
    });
    if (at_end) break;
    // The rest of a line goes on where its first piece stopped.
    if (inside_line) {
      session.screen.Put(piece.text);
    } else {
      WriteText(session.screen, piece.text);
    }
    inside_line = !piece.ends_line;
    if (piece.ends_line) EndLine(session.screen);
  }
  if (inside_line) EndLine(session.screen);
  RunGuardedStep(session, [&] { channel.Close(); });
}

// False when Escape at the handler's name prompt gave the showing up.
bool ShowDeckFile(Session& session, std::string& deck_file_name) {
  try {
    ShowDeckLines(session, deck_file_name);
  } catch (const OperationAbandoned&) {
    session.channel.Discard();
    return false;
  }
  return true;
}

}  // namespace

void ShowCircuitDirectory(Session& session, std::string& deck_file_name) {
  Console& console = session.console;
  console.Clear();
  console.Locate(1, 1);
  console.SetColor(15, 1);
  WriteText(session.screen, kTopBanner);
  EndLine(session.screen);
  EndLine(session.screen);
  ShowDirectoryListing(session);
  WriteText(session.screen, kBottomBanner);
  EndLine(session.screen);

  deck_file_name = PromptAt(session, kFileNamePrompt, kPromptRow, 1, PromptMode::kLine);
  // Only an empty answer leaves; blanks are a name like any other.
  if (deck_file_name.empty()) return;
  deck_file_name += kDeckExtension;

  // Given up at the handler's name prompt: back to the main menu.
  if (!ShowDeckFile(session, deck_file_name)) return;

  console.SetCursorVisible(true);
  console.SetColor(7, 1);
  ClearPromptLine(session);
  WaitAnyKey(session);
}

}  // namespace zd
