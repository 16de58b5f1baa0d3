// The screen layout shared by every screen and the small operations that put
// prompts on it, blank its standard areas and wait for the keyboard.
//
// Rows 4..22 from column 2 are the work area, row 23 the error report line,
// row 24 the prompt row and row 25 the menu row. Columns 78..80 are never
// blanked; they keep whatever was last written there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zd {

struct Session;

constexpr int kWorkAreaTop = 4;
constexpr int kWorkAreaBottom = 22;
constexpr int kErrorRow = 23;
constexpr int kPromptRow = 24;
constexpr int kMenuRow = 25;

// What a prompt waits for after it is written.
enum class PromptMode {
  kShowOnly,  // nothing: empty text at once
  kOneKey,    // one key without echo, as one character (code 0 for an extended key)
  kLine,      // an echoed line, as typed, without the Enter
};

// Writes the prompt at (row, column), then waits as the mode says.
std::string PromptAt(Session& session, std::string_view prompt, std::int16_t row,
                     std::int16_t column, PromptMode mode);
// PromptAt with a line, where Escape gives the line up (nullopt) instead of
// emptying it.
std::optional<std::string> PromptLineUnlessEscape(Session& session, std::string_view prompt,
                                                  std::int16_t row, std::int16_t column);
void ClearPromptLine(Session& session);
void ClearMenuLine(Session& session);
void ClearWorkArea(Session& session);
// Shows "...Press any key to cont..." on the prompt row and waits for a key.
void WaitAnyKey(Session& session);

}  // namespace zd
