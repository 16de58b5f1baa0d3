// The title table and the menu bar of the main screen. Texts are code page
// 437 bytes: 0xC9 ╔, 0xCD ═, 0xBB ╗, 0xBA ║, 0xCC ╠, 0xB9 ╣, 0xC8 ╚, 0xBC ╝.
#include "screens/main_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/program_identity.h"
#include "text/text_writer.h"
#include "screens/box_rows.h"
#include "screens/session.h"

namespace zd {
namespace {

constexpr int kTitleWidth = 77;
constexpr BoxStyle kTitleBox = {kTitleWidth, '\xCD', '\xBA'};

std::string Rule(char left, char right) { return BoxRule(kTitleBox, left, right); }
std::string Framed(std::string_view inner) { return BoxRow(kTitleBox, inner); }

// Row 2 carries the program's name and version, then the sign-off.
constexpr std::string_view kTitleLine = " ZANDRIFT-Lowpass Filter Synthesis V";
constexpr std::string_view kSignOff = "  ZANDRIFT developers, 2026";

const std::array<std::string, 25>& TitleTable() {
  static const std::array<std::string, 25> rows = {
      Rule('\xC9', '\xBB'),
      Framed(std::string(kTitleLine) + std::string(kProgramVersion) + std::string(kSignOff)),
      Rule('\xCC', '\xB9'),
      Framed("  Allows the user to synthesize passive, lossless,"),
      Framed("  lumped-element low-pass filters, up to order 13,"),
      Framed("  using Butterworth or Tchebychev prototypes."),
      Framed(""),
      Framed(" 1)  Choose a filter type:  (But or Tch)"),
      Framed(""),
      Framed(" 2)  Enter filter order:"),
      Framed("   (Lowpass coefficents are displayed, normalized to 1 ohm and 1 rad/sec)"),
      Framed(""),
      Framed(" 3)  Enter various filter constants:"),
      Framed("   Source impedance, Cutoff frequency,..."),
      Framed("   (Circuit element values are displayed)"),
      Framed(""),
      Framed(" 4)  Option:"),
      Framed("   (Save the circuit as a PSpice circuit deck to the current directory)"),
      Framed(""),
      Framed(" 5)  Option:"),
      Framed("   (Load previous filter designs for screen display)"),
      Framed(""),
      Rule('\xC8', '\xBC'),
      std::string(kTitleWidth, ' '),
      std::string(kTitleWidth, ' '),
  };
  return rows;
}

struct MenuPiece {
  std::string_view text;
  int foreground;
};

// The hot letter of each choice is bright white, the rest white, all on blue.
constexpr std::array<MenuPiece, 13> kMenuBar = {{
    {" A", 15},
    {"bout_ZANDRIFT   ", 7},
    {"Tech_", 7},
    {"N", 15},
    {"ote   ", 7},
    {" B", 15},
    {"utterworth    ", 7},
    {"T", 15},
    {"chebychev    ", 7},
    {"L", 15},
    {"oad_File    ", 7},
    {"Q", 15},
    {"uit", 7},
}};
constexpr int kMenuBackground = 1;

}  // namespace

void ShowTitleScreen(Session& session) {
  session.console.SetViewport(1, 25);
  session.console.Locate(1, 1);
  session.console.SetCursorVisible(false);
  // Each 77-column row leaves too little room on the row before it, so the
  // line-width rule starts every row after the first on a row of its own.
  for (const std::string& row : TitleTable()) WriteText(session.screen, row);
}

void ShowMenuBar(Session& session) {
  session.console.Locate(25, 1);
  for (const MenuPiece& piece : kMenuBar) {
    session.console.SetColor(piece.foreground, kMenuBackground);
    WriteText(session.screen, piece.text);
  }
  session.console.SetColor(7, kMenuBackground);
}

}  // namespace zd
