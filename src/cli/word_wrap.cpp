// Greedy word wrapping: as many words a line as fit.
#include "cli/word_wrap.h"

#include <algorithm>

namespace zd {
namespace {

// The byte that continues a UTF-8 sequence, 10xxxxxx.
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;

void WrapLine(std::string_view line, std::size_t width, std::vector<std::string>& lines) {
  // A line that fits is left as it is, blanks and all.
  if (ColumnCount(line) <= width) {
    lines.emplace_back(line);
    return;
  }
  const std::size_t text_start = std::min(line.find_first_not_of(' '), line.size());
  const std::string_view indent = line.substr(0, text_start);
  std::string current(indent);
  bool current_has_word = false;
  std::size_t position = text_start;
  while (position < line.size()) {
    const std::size_t word_start = std::min(line.find_first_not_of(' ', position), line.size());
    if (word_start == line.size()) break;  // blanks at the end of a broken line
    const std::size_t word_end = std::min(line.find(' ', word_start), line.size());
    const std::string_view blanks = line.substr(position, word_start - position);
    const std::string_view word = line.substr(word_start, word_end - word_start);
    if (current_has_word &&
        ColumnCount(current) + ColumnCount(blanks) + ColumnCount(word) > width) {
      lines.push_back(current);
      current.assign(indent);
    } else if (current_has_word) {
      current.append(blanks);
    }
    current.append(word);
    current_has_word = true;
    position = word_end;
  }
  lines.push_back(current);
}

}  // namespace

std::size_t ColumnCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & kContinuationMask) != kContinuation;
  }));
}

std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    WrapLine(text.substr(start, end == std::string_view::npos ? end : end - start), width, lines);
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace zd
