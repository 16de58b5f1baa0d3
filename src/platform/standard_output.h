// Standard output as an output file, so that text for a pipe or a terminal
// fails the way a file does: as a numbered run-time error.
#pragma once

#include "platform/file_system.h"

namespace zd {

// Writes straight to descriptor 1, so each write has met its failure by the
// time it returns; Finish and Commit have nothing left to do. It stays open
// for the next output of the command.
class StandardOutput final : public OutputFile {
 public:
  void Write(std::string_view bytes) override;
  void Finish() override {}
  void Commit() override {}
};

// True when descriptor 1 is a terminal: formats for people are the default.
bool StandardOutputIsTerminal();

// The columns of the terminal on descriptor 1; 0 when it is no terminal or
// does not say.
int StandardOutputColumns();

// True when the character set of the user's locale (LC_ALL, LC_CTYPE, LANG)
// is UTF-8, so that text beyond ASCII can be shown. The program's own locale
// stays "C": numbers are written the same in every locale.
bool LocaleCharacterSetIsUtf8();

}  // namespace zd
