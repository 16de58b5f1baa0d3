// Channel 1: the one text stream of the program, open for output on the
// console device "SCRN:" or on a file, or for input on a file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "text/text_target.h"
#include "platform/file_system.h"

namespace zd {

class Console;

// A bounded piece of one line read from a file.
struct LinePiece {
  std::string text;
  bool ends_line = true;  // false: the line goes on in the next piece
};

// The console as a device name of the channel.
constexpr std::string_view kScreenDevice = "SCRN:";

// Every line the channel writes to a file ends so.
constexpr std::string_view kFileLineEnd = "\r\n";

// A failed step can be run again as it was: a line written again after a
// failure reaches the file once, a line read again after a failure is the
// same line. Destroying an open channel discards what it was writing and
// leaves an earlier file of the name unchanged.
class OutputChannel final : public TextTarget {
 public:
  OutputChannel(Console& console, FileSystem& files);
  ~OutputChannel() override;
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;

  // "SCRN:" in any case writes to the console at its cursor; any other name
  // creates or replaces a file. "File already open" when the channel is open.
  void OpenForOutput(const std::string& name);
  // "File already open" when open; "bad file mode" for "SCRN:", which cannot
  // be read.
  void OpenForInput(const std::string& name);
  // Writes out the buffer and puts the file in place; harmless when closed.
  void Close();
  // Closes without writing anything out: a file being written is dropped, an
  // earlier file of its name stays as it was. Harmless when closed.
  void Discard();
  bool IsOpen() const;

  // "Bad file name or number" when closed, "bad file mode" when open for
  // input.
  void Put(std::string_view bytes) override;
  void EndLine() override;
  int LineWidth() const override;
  int Column() const override;

  // True when no line is left; "bad file name or number" when closed, "bad
  // file mode" when open for output.
  bool AtEnd();
  // One line without its line end; "input past end of file" past the end,
  // the others as AtEnd.
  std::string ReadLine();
  // The same in pieces of at most `most` bytes, so that a line of any length
  // is read in bounded memory.
  LinePiece ReadLinePiece(std::size_t most);

 private:
  enum class Mode { kClosed, kScreen, kFileOutput, kFileInput };

  void RequireClosed() const;
  void RequireOutput() const;
  void RequireInput() const;
  void Flush();
  bool PeekByte(std::size_t& cursor, char& byte);

  Console& console_;
  FileSystem& files_;
  Mode mode_ = Mode::kClosed;

  std::unique_ptr<OutputFile> output_;
  std::string pending_;         // written, not yet in the file
  std::size_t line_start_ = 0;  // where the current line begins in pending_

  std::unique_ptr<InputFile> input_;
  std::string unread_;  // read from the file, not yet consumed
  std::size_t read_position_ = 0;
  bool input_exhausted_ = false;  // the file's end or its end-of-file byte
  // The last piece stopped inside a line right after a LF it kept.
  bool piece_after_line_feed_ = false;
};

}  // namespace zd
