// Line placement on the screen and the guarded line steps.
#include "screens/placed_lines.h"

#include <algorithm>

#include "platform/console.h"
#include "screens/runtime_error_handler.h"
#include "screens/session.h"

namespace zd {

void ColumnTarget::Put(std::string_view bytes) {
  if (at_line_start_) {
    console_.Locate(console_.Row(), column_);
    at_line_start_ = false;
  }
  inner_.Put(bytes);
}

void ColumnTarget::EndLine() {
  inner_.EndLine();
  at_line_start_ = true;
}

int ColumnTarget::Column() const { return at_line_start_ ? column_ : inner_.Column(); }

void GuardedLineTarget::EndLine() {
  RunGuardedStep(session_, [&] {
    inner_.Put(line_);
    inner_.EndLine();
  });
  line_.clear();
}

// On a screen the collected text counts as written, so the line-width rule
// sees the column the line will have reached.
int GuardedLineTarget::Column() const {
  if (inner_.LineWidth() == 0) return inner_.Column();
  return std::min(inner_.Column() + static_cast<int>(line_.size()), kScreenColumns + 1);
}

}  // namespace zd
