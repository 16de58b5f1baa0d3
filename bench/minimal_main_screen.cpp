// The floor for the first frame: a minimal ncursesw program that draws the
// same main screen as zandrift (the title box and the menu bar, white and
// bright white on blue, columns 78 to 80 left black, the block cursor behind
// "Please choose...") and then waits for a key. With
// ZANDRIFT_BENCH_FIRST_FRAME=FILE it writes CLOCK_MONOTONIC to FILE once the
// frame is on the terminal, as zandrift does. Built by first_frame_bench.sh.
#include <curses.h>
#include <time.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kTitle[] = {
    "╔═══════════════════════════════════════════════════════════════════════════╗",
    "║ ZANDRIFT-Lowpass Filter Synthesis V1.20  ZANDRIFT developers, 2026        ║",
    "╠═══════════════════════════════════════════════════════════════════════════╣",
    "║  Allows the user to synthesize passive, lossless,                         ║",
    "║  lumped-element low-pass filters, up to order 13,                         ║",
    "║  using Butterworth or Tchebychev prototypes.                              ║",
    "║                                                                           ║",
    "║ 1)  Choose a filter type:  (But or Tch)                                   ║",
    "║                                                                           ║",
    "║ 2)  Enter filter order:                                                   ║",
    "║   (Lowpass coefficents are displayed, normalized to 1 ohm and 1 rad/sec)  ║",
    "║                                                                           ║",
    "║ 3)  Enter various filter constants:                                       ║",
    "║   Source impedance, Cutoff frequency,...                                  ║",
    "║   (Circuit element values are displayed)                                  ║",
    "║                                                                           ║",
    "║ 4)  Option:                                                               ║",
    "║   (Save the circuit as a PSpice circuit deck to the current directory)    ║",
    "║                                                                           ║",
    "║ 5)  Option:                                                               ║",
    "║   (Load previous filter designs for screen display)                       ║",
    "║                                                                           ║",
    "╚═══════════════════════════════════════════════════════════════════════════╝",
};

struct Piece {
  const char* text;
  bool hot;
};
constexpr Piece kMenuBar[] = {
    {" A", true},
    {"bout_ZANDRIFT   ", false},
    {"Tech_", false},
    {"N", true},
    {"ote   ", false},
    {" B", true},
    {"utterworth    ", false},
    {"T", true},
    {"chebychev    ", false},
    {"L", true},
    {"oad_File    ", false},
    {"Q", true},
    {"uit", false},
};

constexpr short kPlain = 1, kHot = 2;

void RecordFirstFrame() {
  const char* file_name = std::getenv("ZANDRIFT_BENCH_FIRST_FRAME");
  if (file_name == nullptr) return;
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (std::FILE* file = std::fopen(file_name, "w")) {
    std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(file);
  }
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  start_color();
  const bool sixteen = COLORS >= 16;
  init_pair(kPlain, COLOR_WHITE, COLOR_BLUE);
  init_pair(kHot, sixteen ? COLOR_WHITE + 8 : COLOR_WHITE, COLOR_BLUE);
  const attr_t hot = COLOR_PAIR(kHot) | (sixteen ? A_NORMAL : A_BOLD);

  attrset(COLOR_PAIR(kPlain));
  int row = 0;
  for (const char* line : kTitle) mvaddstr(row++, 0, line);
  mvaddstr(23, 0, "Please choose...");
  for (int column = 16; column < 77; ++column) addch(' ');
  move(24, 0);
  for (const Piece& piece : kMenuBar) {
    attrset(piece.hot ? hot : COLOR_PAIR(kPlain));
    addstr(piece.text);
  }
  move(23, 16);
  curs_set(2);
  refresh();
  RecordFirstFrame();
  getch();
  endwin();
  return 0;
}
