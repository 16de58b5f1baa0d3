// The About and Tech-Note text tables and how they are drawn over the main
// screen, red on white. Texts are code page 437 bytes: 0xDA ┌, 0xC4 ─, 0xBF ┐,
// 0xB3 │, 0xC0 └, 0xD9 ┘, 0xEA Ω, 0xFD ², 0xFC ⁿ, 0xEE ε.
#include "screens/information_screens.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/program_identity.h"
#include "text/text_writer.h"
#include "screens/box_rows.h"
#include "screens/screen_helpers.h"
#include "screens/session.h"

namespace zd {
namespace {

constexpr BoxStyle kAboutBox = {70, '\xC4', '\xB3'};

std::string AboutRule(char left, char right) { return BoxRule(kAboutBox, left, right); }
std::string AboutFramed(std::string_view inner) { return BoxRow(kAboutBox, inner); }

const std::array<std::string, 12>& AboutTable() {
  static const std::array<std::string, 12> rows = {
      AboutRule('\xDA', '\xBF'),
      "",
      AboutFramed(""),
      AboutFramed(""),
      AboutFramed(""),
      AboutFramed(" Author: the ZANDRIFT developers  N0CALL  " + std::string(kProgramDate) +
                  "  Rev " + std::string(kProgramVersion)),
      AboutFramed(""),
      AboutFramed(""),
      AboutFramed(""),
      AboutFramed(""),
      AboutFramed(" See ZANDRIFT.TXT for more information!"),
      AboutRule('\xC0', '\xD9'),
  };
  return rows;
}

std::string Padded(std::string_view text, std::size_t length) {
  std::string row(text);
  row.resize(length, ' ');
  return row;
}

const std::array<std::string, 20>& TechNoteTable() {
  static const std::array<std::string, 20> rows = {
      "BUTTERWORTH: ",
      "  The transfer function describes a maximally-flat passband ",
      "  in the frequency domain (steady-state response)",
      "",
      "    \xB3"
      "A(\xEA)\xB3\xFD = 1/(1+\xEA\xFD\xFC)       where n is the number of reactive elements",
      "                              in the low-pass prototype function",
      "",
      "    ",
      "TCHEBYCHEV:      ",
      "  The transfer function describes an equal-ripple oscillatory passband ",
      "  in the frequency domain (steady-state response)  ",
      "    ",
      "    \xB3"
      "A(\xEA)\xB3\xFD = 1/{1+\xEE\xFDT\xFDn(\xEA)}  where Tn(\xEA) is chosen as a Tchebychev  ",
      "                              polynomial of the first kind and  ",
      "                              \xEE\xFD is the ripple tolerance   ",
      "",
      "REF:",
      Padded("A.I. Zverev, Handbook of Filter Synthesis, John Wiley & Sons, 1967", 71),
      Padded("ITT Corp., Reference Data for Radio Engineers, 6th ed., Howard W. Sams", 74),
      "",
  };
  return rows;
}

// Each row is written, its line ended, and the next one starts in column 2.
template <std::size_t N>
void WriteRowsFromColumnTwo(Session& session, const std::array<std::string, N>& rows) {
  for (const std::string& row : rows) {
    WriteText(session.screen, row);
    EndLine(session.screen);
    session.console.Locate(session.console.Row(), 2);
  }
}

}  // namespace

void ShowAboutBox(Session& session) {
  session.console.Locate(4, 2);
  session.console.SetCursorVisible(false);
  session.console.SetColor(4, 15);
  WriteRowsFromColumnTwo(session, AboutTable());
  session.console.SetColor(1, 7);
}

void ShowTechNote(Session& session) {
  session.console.SetColor(4, 15);
  ClearWorkArea(session);
  session.console.Locate(4, 2);
  WriteRowsFromColumnTwo(session, TechNoteTable());
  session.console.SetColor(1, 7);
}

}  // namespace zd
