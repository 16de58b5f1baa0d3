// A session on an emulated console with scripted keys, recorded tones and a
// working directory in memory, for driving screens headless and checking the
// buffer cell by cell. The real disk is left to the tests of the POSIX file
// system, the output channel, the command line and the end-to-end runs.
#pragma once

#include <string>

#include "platform/console.h"
#include "deck/program_state.h"
#include "screens/session.h"
#include "support/memory_file_system.h"
#include "support/recording_tones.h"
#include "support/screen_assertions.h"
#include "support/scripted_keyboard.h"

namespace zd::testing {

struct TestSession {
  Console console;
  ScriptedKeyboard keys;
  RecordingTones tones;
  MemoryFileSystem files;
  ProgramState state;
  Session session{console, keys, tones, files, state};

  // Fills every cell with one glyph in one colour, to see what an operation
  // leaves untouched.
  void Fill(char glyph = kSentinelGlyph, int foreground = kSentinelForeground,
            int background = kSentinelBackground) {
    FillWithSentinel(console, glyph, foreground, background);
  }
};

}  // namespace zd::testing
