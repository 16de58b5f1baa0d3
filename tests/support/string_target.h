// A text target that collects what is written, as a file would hold it:
// no line width, line ends as CR LF.
#pragma once

#include <string>
#include <string_view>

#include "text/text_target.h"

namespace zd::testing {

class StringTarget final : public TextTarget {
 public:
  void Put(std::string_view bytes) override { text.append(bytes); }
  void EndLine() override { text += "\r\n"; }
  int LineWidth() const override { return 0; }
  int Column() const override { return 1; }

  std::string text;
};

}  // namespace zd::testing
