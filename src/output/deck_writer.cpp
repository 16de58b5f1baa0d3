// The deck writer.
//
// Each line is written as one guarded step, so that after a recoverable
// device error the run-time error handler repeats just the line that failed.
#include "output/deck_writer.h"

#include <algorithm>
#include <array>
#include <string>

#include "output/field_template.h"
#include "output/output_channel.h"
#include "output/text_writer.h"
#include "shell/runtime_error_handler.h"
#include "shell/screen_helpers.h"
#include "shell/session.h"

namespace zd {
namespace {

constexpr std::string_view kScreenDevice = "SCRN:";
constexpr std::string_view kDeckExtension = ".CIR";
constexpr std::string_view kFileNamePrompt = "ENTER FILENAME(8 LETTERS MAX) TO SAVE:<SCRN> ";

// The columns of the label and element tables that hold one ladder form.
struct DeckForm {
  std::string_view topology;
  std::string_view text;
  int name_column;
  int node_column;
  int value_column;
};

constexpr std::array<DeckForm, 2> kForms = {{
    {"c", "   SHUNT CAPACITOR INPUT      ", 1, 0, 1},
    {"l", "   SERIES INDUCTOR INPUT      ", 2, 3, 2},
}};

// One title per kind and topology, compared exactly; the saved decks of the
// two forms differ in the blanks in front of ORDER, and the titles keep that.
struct DeckTitle {
  std::string_view kind;
  std::string_view topology;
  std::string_view text;
};

constexpr std::array<DeckTitle, 4> kTitles = {{
    {"b", "c", "BUTTERWORTH LOWPASS FILTER             ORDER : "},
    {"b", "l", "BUTTERWORTH LOWPASS FILTER            ORDER : "},
    {"t", "c", "TCHEBYCHEV LOWPASS FILTER           ORDER : "},
    {"t", "l", "TCHEBYCHEV LOWPASS FILTER            ORDER : "},
}};

constexpr std::string_view kElementTemplate = "    \\     \\ \\     \\   ##.######^^^^     ";

const DeckForm* FindForm(std::string_view topology) {
  const auto it = std::find_if(kForms.begin(), kForms.end(),
                               [&](const DeckForm& f) { return f.topology == topology; });
  return it == kForms.end() ? nullptr : &*it;
}

const DeckTitle* FindTitle(std::string_view kind, std::string_view topology) {
  const auto it = std::find_if(kTitles.begin(), kTitles.end(), [&](const DeckTitle& t) {
    return t.kind == kind && t.topology == topology;
  });
  return it == kTitles.end() ? nullptr : &*it;
}

// Each derived value is one operation on singles, rounded to a single.
float Divided(float x, double by) { return static_cast<float>(static_cast<double>(x) / by); }
float Times(float x, double by) { return static_cast<float>(static_cast<double>(x) * by); }

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The load resistor's node other than ground.
int OutputNode(FilterOrder n, std::string_view topology) {
  return topology == "c" ? n / 2 + 1 : (n + 1) / 2 + 1;
}

}  // namespace

void WriteDeckBody(Session& session, TextTarget& channel, std::string_view kind,
                   std::string_view topology, FilterOrder n, const NetlistLabels& labels,
                   const ElementTable& elements, float ripple) {
  const DeckForm* form = FindForm(topology);
  const DeckTitle* title = FindTitle(kind, topology);
  if (form == nullptr || title == nullptr) return;
  const float fc = session.state.design.CutoffFrequency;

  session.console.Locate(1, 1);
  RunGuardedStep(session, [&] { FormatTemplate(channel, "&##", {title->text, int{n}}); });
  if (kind == "b") {
    RunGuardedStep(session, [&] {
      FormatTemplate(channel, "*&##.######^^^^&", {" 3 dB Cutoff : ", fc, " Hz"});
    });
  } else {
    RunGuardedStep(session, [&] {
      FormatTemplate(channel, "*#.###&##.######^^^^&", {ripple, " dB Cutoff : ", fc, " Hz"});
    });
  }
  RunGuardedStep(session, [&] { FormatTemplate(channel, "*&", {form->text}); });
  for (int i = 0; i <= n + 1; ++i) {
    RunGuardedStep(session, [&] {
      FormatTemplate(channel, kElementTemplate,
                     {labels[i][form->name_column], labels[i][form->node_column],
                      elements[i][form->value_column]});
    });
  }
  RunGuardedStep(session, [&] { FormatTemplate(channel, "*&", {"End of circuit"}); });
}

void WriteAnalysisCards(Session& session, TextTarget& channel, float rs, float fc, FilterOrder n,
                        std::string_view topology) {
  const float gen = static_cast<float>(2.0 / static_cast<double>(rs));
  const float period = static_cast<float>(1.0 / static_cast<double>(fc));
  const float edge = Divided(period, 20.0);

  RunGuardedStep(session, [&] {
    FormatTemplate(channel,
                   "IGEN 0 1 AC ##.####^^^^ PULSE(0 ##.####^^^^ 0 ##.##^^^^ ##.##^^^^ "
                   "##.###^^^^) ",
                   {gen, gen, edge, edge, Times(period, 10.0)});
  });
  RunGuardedStep(session, [&] {
    FormatTemplate(channel, ".AC DEC 50  ##.######^^^^  ##.######^^^^",
                   {Divided(fc, 20.0), Times(fc, 20.0)});
  });
  RunGuardedStep(session, [&] {
    FormatTemplate(channel, ".TRAN  ##.######^^^^  ##.######^^^^", {edge, Times(period, 15.0)});
  });
  RunGuardedStep(session, [&] {
    FormatTemplate(channel, ".PROBE   V(1)   V(##)", {OutputNode(n, topology)});
  });
  RunGuardedStep(session, [&] {
    WriteText(channel, ".END");
    EndLine(channel);
  });
}

void SaveNetlistDeck(Session& session, std::string_view kind, std::string_view topology,
                     FilterOrder n, float rs, float fc) {
  DesignParameters& design = session.state.design;
  const std::string name = PromptAt(session, kFileNamePrompt, kPromptRow, 1, 8);
  if (IsBlank(name)) {
    session.console.Clear();
    design.DeckFileName = kScreenDevice;
  } else {
    design.DeckFileName = name + std::string(kDeckExtension);
    ClearPromptLine(session);
  }

  GuardedStretch guard(session, "SaveNetlistDeck");
  OutputChannel& channel = session.channel;
  // The handler may replace the name after a failed open; the repeated open
  // takes the new one.
  RunGuardedStep(session, [&] { channel.OpenForOutput(design.DeckFileName); });
  // Only the four kind and topology letters with a title make a deck; any
  // other answer leaves the file or the screen empty.
  if (FindTitle(kind, topology) != nullptr) {
    WriteDeckBody(session, channel, kind, topology, n, session.state.labels, session.state.elements,
                  design.PassbandRipple);
    WriteAnalysisCards(session, channel, rs, fc, n, topology);
  }
  RunGuardedStep(session, [&] { channel.Close(); });
}

}  // namespace zd
