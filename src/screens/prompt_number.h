// The numeric entry of the design dialogue: prompt, typed line, and the
// "Redo from start" loop until the line is a number its target can hold.
#pragma once

#include <string_view>

#include "text/number_parse.h"

namespace zd {

struct Session;

// How the prompt is written around the typed line.
struct NumberPromptOptions {
  bool question_mark = false;  // "? " follows the prompt text
  bool line_break = false;     // the typed line is ended before it is judged
};

// The caller places the cursor. Returns the number as the target holds it
// (a 16-bit integer or a single, exactly representable in the double).
double PromptNumber(Session& session, std::string_view prompt, NumberPromptOptions options,
                    NumberTarget target);

}  // namespace zd
