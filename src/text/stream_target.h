// A text target on an output stream, for text that goes to standard output:
// no line width, like a file, and the line end the reader of the stream
// expects.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "text/text_target.h"

namespace zd {

class StreamTarget final : public TextTarget {
 public:
  StreamTarget(std::ostream& out, std::string_view line_end) : out_(out), line_end_(line_end) {}
  void Put(std::string_view bytes) override { out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }
  void EndLine() override { Put(line_end_); }
  int LineWidth() const override { return 0; }
  int Column() const override { return 1; }

 private:
  std::ostream& out_;
  std::string line_end_;
};

}  // namespace zd
