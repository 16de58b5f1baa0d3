// Where written text goes: the console at its cursor, or the output channel
// (on the console device or on a file). The writing operations and the
// template formatter work on this interface only.
#pragma once

#include <string_view>

namespace zd {

class Console;

class TextTarget {
 public:
  virtual ~TextTarget() = default;
  // Writes bytes as they are; the right-edge rule of the console applies.
  virtual void Put(std::string_view bytes) = 0;
  // Ends the current line: column 1 of the next row on a screen, CR LF in a file.
  virtual void EndLine() = 0;
  // The line width: 80 on a screen, 0 for a file, which has none.
  virtual int LineWidth() const = 0;
  // The current column 1..81 on a screen (81 behind the right edge); 1 in a file.
  virtual int Column() const = 0;
};

// The console itself as a target.
class ConsoleTarget final : public TextTarget {
 public:
  explicit ConsoleTarget(Console& console) : console_(console) {}
  void Put(std::string_view bytes) override;
  void EndLine() override;
  int LineWidth() const override;
  int Column() const override;

 private:
  Console& console_;
};

}  // namespace zd
