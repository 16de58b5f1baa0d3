// What every screen works with: the platform interfaces and the program state.
// Screens take a Session so that a test can drive them with scripted keys and
// read the console buffer cell by cell.
#pragma once

#include "text/output_channel.h"
#include "text/text_target.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/tone_generator.h"
#include "deck/program_state.h"
#include "screens/runtime_error_handler.h"

namespace zd {

struct Session {
  Session(Console& c, Keyboard& k, ToneGenerator& t, FileSystem& f, ProgramState& s)
      : console(c), keyboard(k), tones(t), files(f), state(s), screen(c), channel(c, f) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Console& console;
  Keyboard& keyboard;
  ToneGenerator& tones;
  FileSystem& files;
  ProgramState& state;
  ConsoleTarget screen;   // the console as a write target
  OutputChannel channel;  // channel 1: "SCRN:" or a deck file
  RuntimeErrorState errors;
};

}  // namespace zd
