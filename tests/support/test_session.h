// A session on an emulated console with scripted keys and recorded tones, for
// driving screens headless and checking the buffer cell by cell.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/posix_file_system.h"
#include "deck/program_state.h"
#include "screens/session.h"
#include "support/recording_tones.h"
#include "support/scripted_keyboard.h"

namespace zd::testing {

struct TestSession {
  Console console;
  ScriptedKeyboard keys;
  RecordingTones tones;
  PosixFileSystem files;
  ProgramState state;
  Session session{console, keys, tones, files, state};

  // Fills every cell with one glyph in one colour, to see what an operation
  // leaves untouched.
  void Fill(char glyph, int foreground, int background) {
    console.SetColor(foreground, background);
    console.Locate(1, 1);
    for (int i = 0; i < kScreenRows * kScreenColumns - 1; ++i) console.PutByte(glyph);
  }
};

}  // namespace zd::testing
