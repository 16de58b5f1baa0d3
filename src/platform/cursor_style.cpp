// Ss and Se from terminfo.
#include "platform/cursor_style.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>

namespace zd {
namespace {

// DECSCUSR's shapes.
constexpr int kDefaultShape = 0;
constexpr int kSteadyBlock = 2;
constexpr int kSteadyUnderline = 4;

const char* Capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1) || *text == '\0') return nullptr;
  return text;
}

std::string ShapeBytes(int shape) {
  const char* set_shape = Capability("Ss");
  if (set_shape == nullptr) return {};
  const char* bytes = tiparm(set_shape, shape);
  return bytes == nullptr ? std::string() : std::string(bytes);
}

}  // namespace

std::string SteadyCursorBytes(bool block) {
  return ShapeBytes(block ? kSteadyBlock : kSteadyUnderline);
}

std::string CursorStyleResetBytes() {
  if (Capability("Ss") == nullptr) return {};
  if (const char* reset = Capability("Se")) return reset;
  return ShapeBytes(kDefaultShape);
}

void WriteToTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return;  // a terminal that cannot be written shows nothing anyway
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

}  // namespace zd
