// Text targets that place the lines of a writer on the screen or guard them:
// the writers of tables and decks know nothing of cursors or of the error
// handler, so the screens put each line where it belongs and retry each line
// that fails.
#pragma once

#include <string>
#include <string_view>

#include "text/text_target.h"

namespace zd {

class Console;
struct Session;

// Starts every line in one column of the cursor's row; the rest of the row
// is left as it was.
class ColumnTarget final : public TextTarget {
 public:
  ColumnTarget(Console& console, TextTarget& inner, int column)
      : console_(console), inner_(inner), column_(column) {}
  void Put(std::string_view bytes) override;
  void EndLine() override;
  int LineWidth() const override { return inner_.LineWidth(); }
  int Column() const override;

 private:
  Console& console_;
  TextTarget& inner_;
  int column_;
  bool at_line_start_ = true;
};

// Collects one line and hands it, with its line end, to the inner target as
// one guarded step, so that after a recoverable error the handler repeats
// just the line that failed.
class GuardedLineTarget final : public TextTarget {
 public:
  GuardedLineTarget(Session& session, TextTarget& inner) : session_(session), inner_(inner) {}
  void Put(std::string_view bytes) override { line_.append(bytes); }
  void EndLine() override;
  int LineWidth() const override { return inner_.LineWidth(); }
  int Column() const override;

 private:
  Session& session_;
  TextTarget& inner_;
  std::string line_;
};

}  // namespace zd
