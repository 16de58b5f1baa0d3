// Free-format writing and the line-width rule.
#include "text/text_writer.h"

#include <string>

#include "text/number_text.h"
#include "text/text_target.h"

namespace zd {
namespace {

constexpr int kFileBlankModulus = 255;

// An item that does not fit in the rest of the line starts a new one, unless
// the line is still empty: then it is written anyway and wraps at the edge.
void WriteItem(TextTarget& target, std::string_view item) {
  if (item.empty()) return;
  const int width = target.LineWidth();
  const int column = target.Column();
  if (width > 0 && column > 1 && static_cast<int>(item.size()) > width - (column - 1)) {
    target.EndLine();
  }
  target.Put(item);
}

void WriteNumberText(TextTarget& target, std::string text) {
  text.push_back(' ');
  WriteItem(target, text);
}

}  // namespace

void WriteText(TextTarget& target, std::string_view text) { WriteItem(target, text); }

void WriteNumber(TextTarget& target, float value) {
  WriteNumberText(target, FormatFreeNumber(value));
}
void WriteNumber(TextTarget& target, int value) {
  WriteNumberText(target, FormatFreeNumber(value));
}
void WriteNumber(TextTarget& target, std::int64_t value) {
  WriteNumberText(target, FormatFreeNumber(value));
}

void WriteBlanks(TextTarget& target, int n) {
  const int modulus = target.LineWidth() > 0 ? target.LineWidth() : kFileBlankModulus;
  const int count = n % modulus;
  if (count > 0) target.Put(std::string(static_cast<std::size_t>(count), ' '));
}

void EndLine(TextTarget& target) { target.EndLine(); }

}  // namespace zd
