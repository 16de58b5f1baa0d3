// A text target that collects what is written in memory, with no line width,
// like a file: the command line builds each output whole before any byte of
// it goes out, so a refused or failed command writes nothing.
#pragma once

#include <string>
#include <string_view>

#include "text/text_target.h"

namespace zd {

class BufferTarget final : public TextTarget {
 public:
  explicit BufferTarget(std::string_view line_end) : line_end_(line_end) {}
  void Put(std::string_view bytes) override { text_.append(bytes); }
  void EndLine() override { text_.append(line_end_); }
  int LineWidth() const override { return 0; }
  int Column() const override { return 1; }

  const std::string& Text() const { return text_; }

 private:
  std::string line_end_;
  std::string text_;
};

}  // namespace zd
