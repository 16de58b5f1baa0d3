// The save of a deck from the design dialogue.
#include "screens/deck_save.h"

#include <string>

#include "deck/deck_writer.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screens/placed_lines.h"
#include "screens/runtime_error_handler.h"
#include "screens/screen_helpers.h"
#include "screens/session.h"
#include "text/output_channel.h"

namespace zd {
namespace {

constexpr std::string_view kFileNamePrompt = "ENTER FILENAME(8 LETTERS MAX) TO SAVE:<SCRN> ";

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The open, the deck lines and the close, each a guarded step.
void WriteDeckThroughTheChannel(Session& session, FilterFamily family,
                                std::optional<LadderForm> form, FilterOrder n, float rs, float fc) {
  DesignParameters& design = session.state.design;
  GuardedStretch guard(session, "SaveNetlistDeck");
  OutputChannel& channel = session.channel;
  // The handler may replace the name after a failed open; the repeated open
  // takes the new one.
  // DeckFileName is the typed name in code page 437; the disk's is UTF-8.
  RunGuardedStep(session, [&] { channel.OpenForOutput(SystemNameFromCp437(design.DeckFileName)); });
  // Only a known form makes a deck; any other answer leaves the file or the
  // screen empty.
  if (form) {
    session.console.Locate(1, 1);
    GuardedLineTarget lines(session, channel);
    WriteDeck(lines, {.family = family,
                      .form = *form,
                      .order = n,
                      .source_resistance = rs,
                      .cutoff_frequency = fc,
                      .passband_ripple = design.PassbandRipple,
                      .labels = &session.state.labels,
                      .elements = &session.state.elements});
  }
  RunGuardedStep(session, [&] { channel.Close(); });
}

}  // namespace

bool SaveNetlistDeck(Session& session, FilterFamily family, std::optional<LadderForm> form,
                     FilterOrder n, float rs, float fc) {
  DesignParameters& design = session.state.design;
  const std::string name = PromptAt(session, kFileNamePrompt, kPromptRow, 1, PromptMode::kLine);
  if (IsBlank(name)) {
    session.console.Clear();
    design.DeckFileName = kScreenDevice;
  } else {
    design.DeckFileName = name + std::string(kDeckExtension);
    ClearPromptLine(session);
  }

  try {
    WriteDeckThroughTheChannel(session, family, form, n, rs, fc);
  } catch (const OperationAbandoned&) {
    session.channel.Discard();
    return false;
  }
  return true;
}

}  // namespace zd
