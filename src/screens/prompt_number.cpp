// The numeric entry loop and its refusal messages.
#include "screens/prompt_number.h"

#include "text/text_writer.h"
#include "platform/line_input.h"
#include "screens/session.h"

namespace zd {

double PromptNumber(Session& session, std::string_view prompt, NumberPromptOptions options,
                    NumberTarget target) {
  TextTarget& screen = session.screen;
  for (;;) {
    WriteText(screen, prompt);
    if (options.question_mark) WriteText(screen, "? ");
    const std::string line = ReadEchoedLine(session.console, session.keyboard);
    if (options.line_break) EndLine(screen);
    const ParsedNumber parsed = ParseNumberEntry(line, target);
    if (parsed.outcome == ParseOutcome::kNumber) return parsed.value;
    // A refused answer moves on down the screen; on the bottom row every
    // line break scrolls the whole screen up.
    EndLine(screen);
    if (parsed.outcome == ParseOutcome::kOverflow) {
      WriteText(screen, "Overflow");
      EndLine(screen);
    } else if (parsed.outcome == ParseOutcome::kTypeMismatch) {
      WriteText(screen, "Type mismatch");
      EndLine(screen);
    }
    WriteText(screen, "Redo from start");
    EndLine(screen);
  }
}

}  // namespace zd
