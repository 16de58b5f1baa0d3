// Fuzz target: the console's write path with arbitrary bytes. A fuzzer-chosen
// run of writes (raw bytes, items under the line-width rule, numbers, blanks,
// line ends) between cursor moves, colour changes and viewports, then the
// renderer copying the buffer to a curses screen on /dev/null. The cursor
// must stay on the screen after every step.
#include <curses.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/terminal_renderer.h"
#include "text/text_target.h"
#include "text/text_writer.h"

namespace {

enum class Step {
  kWrite,
  kLocate,
  kViewport,
  kColor,
  kNewLine,
  kWriteText,
  kWriteNumber,
  kWriteBlanks,
  kClear,
  kEndLine,
  kDraw,
  kCount
};

// One curses screen for the whole run, drawn into /dev/null.
zd::TerminalRenderer& Renderer() {
  static zd::TerminalRenderer* renderer = [] {
    std::FILE* out = std::fopen("/dev/null", "w");
    std::FILE* in = std::fopen("/dev/null", "r");
    if (out == nullptr || in == nullptr || newterm("xterm-256color", out, in) == nullptr)
      std::abort();
    return new zd::TerminalRenderer();
  }();
  return *renderer;
}

void CheckCursor(const zd::Console& console) {
  if (console.Row() < 1 || console.Row() > zd::kScreenRows) std::abort();
  if (console.Column() < 1 || console.Column() > zd::kScreenColumns + 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  zd::Console console;
  zd::ConsoleTarget screen(console);
  zd::TerminalRenderer& renderer = Renderer();
  renderer.Invalidate();
  while (input.remaining_bytes() > 0) {
    switch (
        static_cast<Step>(input.ConsumeIntegralInRange(0, static_cast<int>(Step::kCount) - 1))) {
      case Step::kWrite:
        console.Write(input.ConsumeRandomLengthString(200));
        break;
      case Step::kLocate: {
        const int row = input.ConsumeIntegralInRange(1, zd::kScreenRows);
        console.Locate(row, input.ConsumeIntegralInRange(1, zd::kScreenColumns));
        break;
      }
      case Step::kViewport: {
        const int top = input.ConsumeIntegralInRange(1, zd::kScreenRows);
        console.SetViewport(top, input.ConsumeIntegralInRange(top, zd::kScreenRows));
        break;
      }
      case Step::kColor: {
        const int foreground = input.ConsumeIntegral<int>();
        console.SetColor(foreground, input.ConsumeIntegral<int>());
        break;
      }
      case Step::kNewLine:
        console.NewLine();
        break;
      case Step::kWriteText:
        zd::WriteText(screen, input.ConsumeRandomLengthString(200));
        break;
      case Step::kWriteNumber:
        zd::WriteNumber(screen, input.ConsumeFloatingPoint<float>());
        break;
      case Step::kWriteBlanks:
        zd::WriteBlanks(screen, input.ConsumeIntegral<int>());
        break;
      case Step::kClear:
        console.Clear();
        break;
      case Step::kEndLine:
        zd::EndLine(screen);
        break;
      case Step::kDraw:
        renderer.Draw(console, input.ConsumeBool());
        break;
      case Step::kCount:
        break;
    }
    CheckCursor(console);
  }
  renderer.Draw(console, false);
  return 0;
}
