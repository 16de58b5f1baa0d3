// The design dialogue: order and ripple entry and the coefficient screen,
// then source resistance and cutoff entry, the circuit table, and the save.
//
// Every entry repeats until it gets an answer the computation can take: a
// ripple, source resistance or cutoff frequency that would make the single
// precision values or the numbers of the deck's analysis cards infinite, not
// a number or zero is refused like a value of zero, with the bell and the
// prompt again. The limits are those of entry_limits.h, which the command
// line applies too. The topology question likewise repeats until it is
// answered with C or L, and Escape there gives the save up.
#include "screens/design_dialogue.h"

#include <optional>
#include <string>

#include "deck/coefficient_lines.h"
#include "deck/netlist_labels_builder.h"
#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/entry_limits.h"
#include "filter/tchebychev_prototype.h"
#include "platform/keyboard.h"
#include "screens/circuit_table.h"
#include "screens/deck_save.h"
#include "screens/placed_lines.h"
#include "screens/prompt_number.h"
#include "screens/screen_helpers.h"
#include "screens/session.h"
#include "text/letter_case.h"

namespace zd {
namespace {

FilterOrder EnterOrder(Session& session) {
  for (;;) {
    session.console.Locate(kPromptRow, 1);
    session.console.SetCursorShape(0, 7);
    session.console.SetCursorVisible(true);
    const double n = PromptNumber(session, "Enter number of Lowpass Elements...(13MAX)...",
                                  {.question_mark = true}, NumberTarget::kInteger);
    if (n >= kMinimumOrder && n <= kMaximumOrder) return static_cast<FilterOrder>(n);
    ClearPromptLine(session);
    session.tones.Bell();
  }
}

void EnterRipple(Session& session, FilterOrder n) {
  float& ripple = session.state.design.PassbandRipple;
  for (;;) {
    ClearPromptLine(session);
    ripple =
        static_cast<float>(PromptNumber(session, "ENTER PEAK PASSBAND RIPPLE DB..[ example=0.1 ] ?",
                                        {.line_break = true}, NumberTarget::kSingle));
    if (RippleIsAccepted(n, ripple)) return;
    session.tones.Bell();
  }
}

constexpr int kHeadingColumn = 2;
constexpr int kCoefficientColumn = 7;

// The heading from column 2 of the work area's first row, the lines under it
// from column 7.
void ShowCoefficients(Session& session, FilterFamily family, FilterOrder n) {
  ClearWorkArea(session);
  const CoefficientDesign design{.family = family,
                                 .order = n,
                                 .passband_ripple = session.state.design.PassbandRipple,
                                 .prototype = &session.state.prototype};
  session.console.Locate(kWorkAreaTop, kHeadingColumn);
  WriteCoefficientHeading(session.screen, design);
  ColumnTarget rows(session.console, session.screen, kCoefficientColumn);
  WriteCoefficientRows(rows, design);
}

void ShowButterworthCoefficients(Session& session, FilterOrder n) {
  ComputeButterworthPrototype(n, session.state.prototype);
  ShowCoefficients(session, FilterFamily::kButterworth, n);
}

void ShowTchebychevCoefficients(Session& session, FilterOrder n) {
  EnterRipple(session, n);
  ComputeTchebychevPrototype(n, session.state.prototype, session.state.design.PassbandRipple,
                             session.state.tchebychev);
  ShowCoefficients(session, FilterFamily::kTchebychev, n);
}

void EnterSourceResistance(Session& session, FilterOrder n) {
  float& rs = session.state.design.SourceResistance;
  for (;;) {
    session.console.Locate(kPromptRow, 1);
    rs = static_cast<float>(PromptNumber(
        session, "Enter source resistance...[OHMS  (example=50)]   ", {}, NumberTarget::kSingle));
    if (SourceResistanceIsAccepted(rs, n, session.state.prototype)) return;
    session.tones.Bell();
    ClearPromptLine(session);
  }
}

void EnterCutoffFrequency(Session& session, FilterOrder n) {
  DesignParameters& design = session.state.design;
  for (;;) {
    session.console.Locate(kPromptRow, 1);
    ClearPromptLine(session);
    design.CutoffFrequency = static_cast<float>(
        PromptNumber(session, "Enter Lowpass Cutoff Frequency..[HZ (example 1 megahertz=1e6)]   ",
                     {.question_mark = true}, NumberTarget::kSingle));
    if (CutoffFrequencyIsAccepted(design.SourceResistance, design.CutoffFrequency, n,
                                  session.state.prototype)) {
      return;
    }
    session.tones.Bell();
    ClearPromptLine(session);
  }
}

// The topology question, asked again with the bell until C or L (either
// case): a deck without a circuit would replace an earlier deck of the name.
// None when Escape gives the save up.
std::optional<LadderForm> ChooseLadderForm(Session& session) {
  for (;;) {
    const std::string key = PromptAt(session, "Choose Shunt C or Series L ...[C/L]?", kPromptRow, 1,
                                     PromptMode::kOneKey);
    if (key == std::string(1, kEscapeKey)) return std::nullopt;
    // The one place the answer becomes a ladder form.
    if (const std::optional<LadderForm> form = ParseLadderForm(LowerCase(key))) return form;
    session.tones.Bell();
  }
}

void RunCircuitStage(Session& session, FilterFamily family, FilterOrder n) {
  ProgramState& state = session.state;
  EnterSourceResistance(session, n);
  EnterCutoffFrequency(session, n);
  DenormalizeLadder(state.design.SourceResistance, state.design.CutoffFrequency, n, state.prototype,
                    state.elements);
  ClearWorkArea(session);
  ShowCircuitTable(session, family, n, state.elements, state.labels);
  ClearPromptLine(session);
  WaitAnyKey(session);

  std::string answer;
  do {
    answer = PromptAt(session, "Save circuit as a PSPICE DECK...[ Y/N ]? ", kPromptRow, 1,
                      PromptMode::kOneKey);
    if (answer.empty()) session.tones.Bell();
  } while (answer.empty());
  if (LowerCase(answer) != "y") return;

  ClearPromptLine(session);
  const std::optional<LadderForm> form = ChooseLadderForm(session);
  // Escape at the question gives the save up: nothing is written, as after N.
  if (!form) return;
  BuildNetlistLabels(n, state.labels);
  // Given up at the handler's name prompt, the dialogue ends as after N.
  if (!SaveNetlistDeck(session, family, form, n, state.design.SourceResistance,
                       state.design.CutoffFrequency)) {
    return;
  }
  PromptAt(session, "..Press any key to cont..", kMenuRow, 50, PromptMode::kOneKey);
}

}  // namespace

void RunDesignDialogue(Session& session, FilterFamily family) {
  ClearMenuLine(session);
  const FilterOrder n = EnterOrder(session);
  switch (family) {
    case FilterFamily::kButterworth:
      ShowButterworthCoefficients(session, n);
      break;
    case FilterFamily::kTchebychev:
      ShowTchebychevCoefficients(session, n);
      break;
  }
  ClearMenuLine(session);
  ClearPromptLine(session);
  WaitAnyKey(session);
  RunCircuitStage(session, family, n);
}

}  // namespace zd
